#pragma once
// The front end's end of one schematic's engine channel: it listens before
// the engine starts, keeps the commands posted until the engine connects,
// and sends them the moment it accepts, before anything else, closed by
// the opening's end: the engine
// chooses its road (streaming or marching) from what it finds waiting,
// and must not sit out its wait for them. Replies are handed on frame by
// frame as they arrive. Every step runs from a descriptor watch or a
// timer tick and returns; nothing here waits on the engine.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/protocol/engine_channel.h"
#include "engine/protocol/engine_frame.h"
#include "platform/child_process.h"

namespace vel {

class EngineLink {
 public:
  using ReplyHandler = std::function<void(const engine::Frame&)>;

  EngineLink(RunPlatform& platform, ReplyHandler onReply);
  ~EngineLink();
  EngineLink(const EngineLink&) = delete;
  EngineLink& operator=(const EngineLink&) = delete;

  // Listens on the channel of `channelName`; false, with the reason, when
  // the channel cannot be had (the run then goes on without messages).
  // `openingFlags` travel with the opening's end (engine_frame.h).
  bool Open(const std::string& channelName, std::string* error, uint32_t openingFlags = 0);
  // The flags the engine of the last Open was told.
  uint32_t OpeningFlags() const { return openingFlags_; }
  // Posts a command: sent at once when connected, else kept in order.
  void Post(const engine::Frame& frame);
  // Takes a waiting connection now (the watch does it on its own).
  void AcceptWaiting();
  // Reads what has arrived (the watch does it on its own).
  void ReadReplies();
  // Reads what is left, then stops listening and closes the connection.
  void Close();
  bool IsListening() const;
  bool IsConnected() const { return stream_.IsOpen(); }
  // Every frame written to the engine, in order (what a test reads).
  const std::vector<engine::Frame>& Sent() const { return sent_; }
  // The listening socket's path.
  const std::string& SocketPath() const { return socketPath_; }

 private:
  void Send(const engine::Frame& frame);
  // Watches are ended outside their own callbacks.
  void Retire(std::unique_ptr<ReadableWatch>& watch);

  RunPlatform& platform_;
  ReplyHandler onReply_;
  engine::ChannelListener listener_;
  engine::FrameStream stream_;
  std::unique_ptr<ReadableWatch> listenWatch_;
  std::unique_ptr<ReadableWatch> streamWatch_;
  std::vector<std::unique_ptr<ReadableWatch>> retired_;
  std::vector<engine::Frame> pending_;
  std::vector<engine::Frame> sent_;
  std::string socketPath_;
  bool listening_ = false;
  uint32_t openingFlags_ = 0;
};

}  // namespace vel
