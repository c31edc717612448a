#pragma once
// The local channel between a schematic's front end and its engine: a
// Unix-domain stream socket in a private folder of the user's runtime
// folder, its file name a hash of the channel name. The front end listens;
// the engine connects. Neither side ever blocks forever on the other.

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/protocol/engine_frame.h"

namespace vel::engine {

constexpr const char* kChannelPrefix = "VelmoranthXSpiceMessage";

// "VelmoranthXSpiceMessage" + the path as given without a trailing ".cir"
// (any case). The path is not canonicalised: both sides derive the name
// from the same text.
std::string ChannelNameForNetlist(const std::string& netlist_path);
// The same from the schematic path: its extension removed.
std::string ChannelNameForSchematic(const std::string& schematic_path);

// The private folder of the channels: <XDG_RUNTIME_DIR>/velmoranth, or
// /tmp/velmoranth-<uid> when no runtime folder is set. Made with mode 0700
// when missing; refused (empty result, reason in `error`) when it is not a
// plain folder of this user closed to others.
std::string ChannelFolder(std::string* error);
std::string ChannelSocketPath(const std::string& folder, const std::string& channel_name);

// One end of a connected channel. Owns the socket.
class FrameStream {
 public:
  FrameStream() = default;
  explicit FrameStream(int fd);
  ~FrameStream();
  FrameStream(FrameStream&& other) noexcept;
  FrameStream& operator=(FrameStream&& other) noexcept;
  FrameStream(const FrameStream&) = delete;
  FrameStream& operator=(const FrameStream&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  // Sends a frame, waiting at most `timeout_ms` for room; false (and the
  // stream closed) when the other end is gone or does not take it in time.
  // The frames the other end sent before it went are kept for Receive.
  bool Send(const Frame& frame, int timeout_ms = 2000);
  // Waits at most `timeout_ms` (0: only what has arrived) and appends the
  // whole frames received. False when the other end has closed.
  bool Receive(std::vector<Frame>* frames, int timeout_ms);
  void Close();
  // The process at the other end (for the engine: the one that listened);
  // -1 when unknown.
  int PeerProcess() const;

 private:
  // Reads what has arrived into `partial_`; true when the other end has
  // closed.
  bool ReadArrived();
  // The whole frames `partial_` holds, appended to `frames`.
  void TakeWholeFrames(std::vector<Frame>* frames);

  int fd_ = -1;
  std::vector<unsigned char> partial_;
  // Frames that had arrived when a send found the other end gone.
  std::vector<Frame> unread_;
};

// How long the engine tries to reach a listener that does not take the
// connection (its backlog full) before it runs without one.
constexpr int kConnectTimeoutMs = 1000;

// Connects to a listening channel; a closed stream when nobody listens or
// the listener does not take the connection within `timeout_ms`.
FrameStream ConnectChannel(const std::string& socket_path, int timeout_ms = kConnectTimeoutMs);

// The listening end (the front end's side, and the tests' stand-in for it).
class ChannelListener {
 public:
  ChannelListener() = default;
  ~ChannelListener();
  ChannelListener(const ChannelListener&) = delete;
  ChannelListener& operator=(const ChannelListener&) = delete;

  // Listens at `socket_path`, holding the lock file `<socket_path>.lock`
  // for as long as it listens; refused where a live listener holds that
  // lock or another kind of file is in the way. A socket file whose lock
  // is free is a gone listener's and is replaced.
  bool Listen(const std::string& socket_path, std::string* error);
  // Waits at most `timeout_ms` for the engine to connect.
  FrameStream Accept(int timeout_ms);
  // Stops listening; removes the socket file only while it is the one this
  // listener made, and its lock file.
  void Close();
  // The listening socket, for a watch that tells when an engine connects;
  // -1 when not listening.
  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  std::string path_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  int lock_fd_ = -1;
  std::string lock_path_;
};

}  // namespace vel::engine
