/*
 * Decides whether a copy may overwrite its target, putting the question to the user only when an
 * existing target cannot be shown to equal the source.
 */
#include "libraries/file_replace_question.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/paths.h"
#include "platform/ui_services.h"

namespace fs = std::filesystem;

namespace {

bool SameContents(const std::string& a, const std::string& b) {
  std::error_code ec;
  const auto sizeA = fs::file_size(a, ec);
  // A file that cannot be sized or opened counts as different, so doubt leads to the question, not
  // to a silent overwrite.
  if (ec) return false;
  const auto sizeB = fs::file_size(b, ec);
  if (ec || sizeA != sizeB) return false;
  std::ifstream inA(a, std::ios::binary);
  std::ifstream inB(b, std::ios::binary);
  if (!inA || !inB) return false;
  return std::equal(std::istreambuf_iterator<char>(inA), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(inB), std::istreambuf_iterator<char>());
}

}  // namespace

bool IsSameFileOnDisk(const std::string& a, const std::string& b) {
  if (SamePath(a, b)) return true;
  std::error_code ec;
  // Catches one file reached under two names, such as a hard link, which comparing paths can miss;
  // an error counts as not the same.
  return fs::equivalent(a, b, ec) && !ec;
}

bool MayReplaceFile(const std::string& target, const std::string& source) {
  std::error_code ec;
  if (!fs::exists(target, ec) || SameContents(target, source)) return true;
  const std::string text = "The file \"" + target + "\" already exists and is not a copy of \"" +
                           source + "\".\nReplace it?";
  return vel::Ui().ShowMessage(text, vel::MessageButtons::YesNo, vel::MessageIcon::Question) ==
         vel::MessageAnswer::Yes;
}
