/*
 * Stores the tree as a map from handle to node, with the order of children kept in each node's
 * list and that of top-level items in a list of its own. Insertion and deletion change the map and
 * the matching list together, since `Children` answers from the lists and `IsItem` from the map. A
 * handle that is not in the map gets a neutral answer or is ignored.
 */
#include "libraries/panes/memory_library_tree.h"

#include <algorithm>

const MemoryLibraryTree::Node* MemoryLibraryTree::Find(Item item) const {
  auto it = nodes_.find(item);
  return it == nodes_.end() ? nullptr : &it->second;
}

LibraryTreeControl::Item MemoryLibraryTree::InsertItem(Item parent, std::string_view text,
                                                       int image, int selectedImage,
                                                       int32_t data) {
  if (parent != kNoItem && !IsItem(parent)) return kNoItem;
  // The counter is not set back by `DeleteAll`, so a handle from before a clearing does not come
  // to mean a new item.
  const Item item = next_++;
  nodes_[item] = Node{parent, std::string(text), image, selectedImage, data, false, {}};
  (parent == kNoItem ? roots_ : nodes_[parent].children).push_back(item);
  return item;
}

LibraryTreeControl::Item MemoryLibraryTree::Parent(Item item) const {
  const Node* node = Find(item);
  return node ? node->parent : kNoItem;
}

std::string MemoryLibraryTree::Text(Item item) const {
  const Node* node = Find(item);
  return node ? node->text : std::string();
}

void MemoryLibraryTree::SetText(Item item, std::string_view text) {
  auto it = nodes_.find(item);
  if (it != nodes_.end()) it->second.text = std::string(text);
}

int32_t MemoryLibraryTree::Data(Item item) const {
  const Node* node = Find(item);
  return node ? node->data : 0;
}

int MemoryLibraryTree::Image(Item item) const {
  const Node* node = Find(item);
  return node ? node->image : -1;
}

int MemoryLibraryTree::SelectedImage(Item item) const {
  const Node* node = Find(item);
  return node ? node->selectedImage : -1;
}

bool MemoryLibraryTree::DeleteItem(Item item) {
  auto it = nodes_.find(item);
  if (it == nodes_.end()) return false;
  const Item parent = it->second.parent;
  std::vector<Item>& siblings = parent == kNoItem ? roots_ : nodes_[parent].children;
  // Only the top of the deleted branch is unlinked from its parent; the lists of its descendants
  // go with their nodes.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
  // A work list takes the place of recursion: for item 1 with children 2 and 3, node 1 goes first,
  // then 3, then 2.
  std::vector<Item> doomed{item};
  while (!doomed.empty()) {
    const Item next = doomed.back();
    doomed.pop_back();
    auto found = nodes_.find(next);
    if (found == nodes_.end()) continue;
    // The children are taken over before the erase, which destroys the list that names them.
    doomed.insert(doomed.end(), found->second.children.begin(), found->second.children.end());
    // Tested for each node, so a selection deep in the branch is cleared too.
    if (selected_ == next) selected_ = kNoItem;
    nodes_.erase(found);
  }
  return true;
}

void MemoryLibraryTree::DeleteAll() {
  nodes_.clear();
  roots_.clear();
  selected_ = kNoItem;
}

void MemoryLibraryTree::Expand(Item item) {
  auto it = nodes_.find(item);
  if (it != nodes_.end()) it->second.expanded = true;
}

void MemoryLibraryTree::Collapse(Item item) {
  auto it = nodes_.find(item);
  if (it != nodes_.end()) it->second.expanded = false;
}

bool MemoryLibraryTree::IsExpanded(Item item) const {
  const Node* node = Find(item);
  return node && node->expanded;
}

std::vector<LibraryTreeControl::Item> MemoryLibraryTree::Children(Item parent) const {
  if (parent == kNoItem) return roots_;
  const Node* node = Find(parent);
  return node ? node->children : std::vector<Item>{};
}
