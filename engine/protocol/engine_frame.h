#pragma once
// The frames that travel between the front end and the engine: 8 bytes, a
// 32-bit code and a 32-bit value, both little-endian. Data that does not fit
// one value travels as a word block (start, words, end).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vel::engine {

// Front end to engine.
enum EngineCommand : uint32_t {
  kCommandStart = 1,       // the engine never waits for it
  kCommandStop = 2,        // ends the run: true counts, the log, 257, exit
  kCommandDCRate = 3,      // progress replies per second at most (DC and OP)
  kCommandACRate = 4,      // the same for AC and noise
  kCommandTranRate = 5,    // the same for transient; below 1 means 100
  kCommandPause = 6,       // between whole points, the file holding them all
  kCommandContinue = 7,
  kCommandMarching = 8,    // value 1: the transient plot reaches the file often; binary output
  kCommandBlockStart = 9,  // value: byte count, header word included
  kCommandBlockWord = 10,
  kCommandBlockEnd = 11,
  kCommandWaitTime = 12,   // ms the engine waits after each point (0: none)
  kCommandOpeningEnd = 13, // after the commands held for the engine until it connected; value: opening flags
};

// Flags of the opening's end: what the engine must know of the whole run
// before it chooses how to run it.
// Parameter changes may come while the run goes: ngspice must run where it
// can be halted for them, which costs every step of the run.
constexpr uint32_t kOpeningRealTimeChanges = 1;

// Engine to front end.
enum EngineReply : uint32_t {
  kReplyAcknowledge = 256,
  kReplyExited = 257,
  kReplyDCValue = 258,
  kReplyACFrequency = 259,
  kReplyTranTime = 260,
  kReplyNoiseValue = 261,
  kReplyOperatingPointValue = 262,
  kReplyRunCode = 263,  // value: the plot's type as the reader numbers it (0 DC .. 14)
  kReplyBlockStart = 264,
  kReplyBlockWord = 265,
  kReplyBlockEnd = 266,
  kReplyCurrentRun = 267,  // value: k, before re-run k of the .ReRuns file
};

constexpr size_t kFrameSize = 8;
// The receiving side keeps at most this many bytes of one block.
constexpr uint32_t kBlockByteLimit = 1023;
constexpr uint32_t kDefaultProgressRate = 100;

struct Frame {
  uint32_t code = 0;
  uint32_t value = 0;
  bool operator==(const Frame&) const = default;
};

std::array<unsigned char, kFrameSize> EncodeFrame(const Frame& frame);
Frame DecodeFrame(const unsigned char* bytes);

uint32_t FloatBits(float value);
float BitsFloat(uint32_t bits);

// The parameter-change block (header word 1): device name, NUL, float32
// value and int32 extra right after the NUL, padded to
// ((name length + 9) / 4) * 4 + 4 bytes.
struct ParameterChange {
  std::string device;
  float value = 0;
  int32_t extra = 0;
  bool operator==(const ParameterChange&) const = default;
};

// The run-report block (header word 256): text, NUL, float32 v1 v2 v3 and
// int32 v4 right after the NUL.
struct RunReport {
  std::string text;
  float v1 = 0, v2 = 0, v3 = 0;
  int32_t v4 = 0;
  bool operator==(const RunReport&) const = default;
};

constexpr uint32_t kBlockParameterChange = 1;
constexpr uint32_t kBlockRunReport = 256;

// The frames of one block: start (byte count, header included), the header
// word, the payload words, end. `start_code` is 9 from the front end and 264
// from the engine; word and end codes follow it.
std::vector<Frame> EncodeBlock(uint32_t start_code, uint32_t header,
                               const std::vector<unsigned char>& payload);
std::vector<unsigned char> ParameterChangePayload(const ParameterChange& change);
std::vector<unsigned char> RunReportPayload(const RunReport& report);

// Collects a block word by word, never storing past its limit, and decodes
// it only from the bytes received. Errors are texts for the log.
class WordBlockReceiver {
 public:
  explicit WordBlockReceiver(uint32_t start_code) : start_code_(start_code) {}

  // Feeds one frame; returns true when the frame belonged to a block.
  bool Feed(const Frame& frame);
  // After an end: the header word and payload of the finished block.
  bool HasBlock() const { return finished_; }
  uint32_t Header() const;
  std::vector<unsigned char> Payload() const;
  // The first fault seen since the last start, empty when none.
  const std::string& Fault() const { return fault_; }
  void Clear();

 private:
  uint32_t start_code_;
  bool started_ = false;
  bool finished_ = false;
  uint32_t limit_ = 0;
  std::vector<unsigned char> bytes_;
  std::string fault_;
};

// Decoders that stay within the given bytes; nullopt (with the reason) when
// the block is not well formed.
std::optional<ParameterChange> DecodeParameterChange(const std::vector<unsigned char>& payload,
                                                     std::string* reason);
std::optional<RunReport> DecodeRunReport(const std::vector<unsigned char>& payload,
                                         std::string* reason);

}  // namespace vel::engine
