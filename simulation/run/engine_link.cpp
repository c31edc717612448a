#include "simulation/run/engine_link.h"

#include <utility>

namespace vel {

EngineLink::EngineLink(RunPlatform& platform, ReplyHandler onReply)
    : platform_(platform), onReply_(std::move(onReply)) {}

EngineLink::~EngineLink() {
  // The watches go before the descriptors they watch.
  listenWatch_.reset();
  streamWatch_.reset();
  retired_.clear();
  stream_.Close();
  listener_.Close();
}

bool EngineLink::Open(const std::string& channelName, std::string* error, uint32_t openingFlags) {
  Close();
  openingFlags_ = openingFlags;
  pending_.clear();
  sent_.clear();
  retired_.clear();
  std::string reason;
  const std::string folder = engine::ChannelFolder(&reason);
  if (folder.empty()) {
    if (error != nullptr) *error = reason;
    return false;
  }
  socketPath_ = engine::ChannelSocketPath(folder, channelName);
  if (!listener_.Listen(socketPath_, &reason)) {
    if (error != nullptr) *error = reason;
    return false;
  }
  listening_ = true;
  listenWatch_ = platform_.WatchReadable(listener_.Descriptor(), [this] { AcceptWaiting(); });
  return true;
}

bool EngineLink::IsListening() const { return listening_; }

void EngineLink::Post(const engine::Frame& frame) {
  if (stream_.IsOpen()) {
    Send(frame);
  } else {
    pending_.push_back(frame);
  }
}

void EngineLink::Send(const engine::Frame& frame) {
  sent_.push_back(frame);
  // A short bound: the engine reads its channel all the time; one that
  // does not is stopped by the process side, not waited for here.
  if (!stream_.Send(frame, 200)) Retire(streamWatch_);
}

void EngineLink::AcceptWaiting() {
  if (!listening_ || stream_.IsOpen()) return;
  engine::FrameStream accepted = listener_.Accept(0);
  if (!accepted.IsOpen()) return;
  stream_ = std::move(accepted);
  // One engine per run: later connections are not taken.
  Retire(listenWatch_);
  // What was posted before the engine came is its opening, in order.
  std::vector<engine::Frame> opening;
  opening.swap(pending_);
  for (const engine::Frame& frame : opening) {
    if (!stream_.IsOpen()) break;
    Send(frame);
  }
  // The engine stops gathering its opening here instead of waiting out a
  // quiet spell after it.
  if (stream_.IsOpen()) Send({engine::kCommandOpeningEnd, openingFlags_});
  if (stream_.IsOpen()) {
    streamWatch_ = platform_.WatchReadable(stream_.Descriptor(), [this] { ReadReplies(); });
  }
}

void EngineLink::ReadReplies() {
  if (!stream_.IsOpen()) return;
  std::vector<engine::Frame> frames;
  const bool open = stream_.Receive(&frames, 0);
  for (const engine::Frame& frame : frames) {
    if (onReply_) onReply_(frame);
  }
  // An engine gone leaves the socket readable for good: stop watching it.
  if (!open) Retire(streamWatch_);
}

void EngineLink::Retire(std::unique_ptr<ReadableWatch>& watch) {
  if (!watch) return;
  watch->Stop();
  retired_.push_back(std::move(watch));
}

void EngineLink::Close() {
  AcceptWaiting();
  ReadReplies();
  listenWatch_.reset();
  streamWatch_.reset();
  retired_.clear();
  stream_.Close();
  listener_.Close();
  listening_ = false;
}

}  // namespace vel
