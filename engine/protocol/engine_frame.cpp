/*
 * Turns frames, floats and text blocks into little-endian bytes and back, without touching a
 * socket. On the way out, a change or report becomes a padded payload, which EncodeBlock cuts into
 * start, word and end frames. On the way in, WordBlockReceiver gathers those frames one at a time,
 * and once HasBlock is true its Header tells which decoder suits its Payload. Malformed input ends
 * as a fault text or nullopt, not an exception.
 */
#include "engine/protocol/engine_frame.h"

#include <cstring>

namespace vel::engine {
namespace {

// Shifting instead of copying memory fixes the byte order whatever the host: 264 (0x108) is stored
// as 08 01 00 00.
void PutWord(unsigned char* out, uint32_t word) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(word >> (8 * i));
}

uint32_t GetWord(const unsigned char* in) {
  uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word |= static_cast<uint32_t>(in[i]) << (8 * i);
  return word;
}

// Text, NUL, then the words right after the NUL, padded so that at least one
// byte follows them (the front end's payload rule).
std::vector<unsigned char> TextAndWords(const std::string& text,
                                        const std::vector<uint32_t>& words) {
  // For a 2-character name and two words, 2 + 1 + 8 = 11 bytes are used and the size is 12. With 3
  // characters, 12 are used and the size is 16, so a full word of zeros follows.
  const size_t size = ((text.size() + 1 + 4 * words.size()) / 4) * 4 + 4;
  std::vector<unsigned char> payload(size, 0);
  std::memcpy(payload.data(), text.data(), text.size());
  size_t at = text.size() + 1;
  for (uint32_t word : words) {
    PutWord(payload.data() + at, word);
    at += 4;
  }
  return payload;
}

// Finds the NUL that ends the text and checks that `words` words follow it.
bool SplitTextAndWords(const std::vector<unsigned char>& payload, size_t words,
                       std::string* text, std::vector<uint32_t>* values, std::string* reason) {
  // A block of only its header word has no bytes at all, and an empty
  // vector's data() may be null, which memchr must never see.
  const void* nul = payload.empty() ? nullptr : std::memchr(payload.data(), 0, payload.size());
  if (nul == nullptr) {
    if (reason) *reason = "no NUL ends the text";
    return false;
  }
  const size_t length = static_cast<const unsigned char*>(nul) - payload.data();
  // The 1 is the NUL itself. Padding beyond the words is accepted and ignored. The outputs are
  // written only after this check, so a refused payload leaves them as they were.
  if (length + 1 + 4 * words > payload.size()) {
    if (reason) *reason = "the values after the text are cut off";
    return false;
  }
  text->assign(reinterpret_cast<const char*>(payload.data()), length);
  for (size_t i = 0; i < words; ++i) values->push_back(GetWord(payload.data() + length + 1 + 4 * i));
  return true;
}

}  // namespace

std::array<unsigned char, kFrameSize> EncodeFrame(const Frame& frame) {
  std::array<unsigned char, kFrameSize> bytes{};
  PutWord(bytes.data(), frame.code);
  PutWord(bytes.data() + 4, frame.value);
  return bytes;
}

Frame DecodeFrame(const unsigned char* bytes) { return {GetWord(bytes), GetWord(bytes + 4)}; }

// Copies the bit pattern rather than converting the number: 1.0f gives 0x3F800000, not 1.
uint32_t FloatBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return bits;
}

float BitsFloat(uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, 4);
  return value;
}

std::vector<Frame> EncodeBlock(uint32_t start_code, uint32_t header,
                               const std::vector<unsigned char>& payload) {
  std::vector<Frame> frames;
  // Bytes beyond the last multiple of four would be dropped; the payloads built by TextAndWords
  // are always whole words.
  const size_t words = payload.size() / 4;
  // The announced count covers the header word but not the start and end frames: a 12-byte payload
  // announces 16 and travels as six frames.
  frames.push_back({start_code, static_cast<uint32_t>(4 + words * 4)});
  frames.push_back({start_code + 1, header});
  for (size_t i = 0; i < words; ++i) frames.push_back({start_code + 1, GetWord(payload.data() + 4 * i)});
  frames.push_back({start_code + 2, 0});
  return frames;
}

std::vector<unsigned char> ParameterChangePayload(const ParameterChange& change) {
  return TextAndWords(change.device, {FloatBits(change.value), static_cast<uint32_t>(change.extra)});
}

std::vector<unsigned char> RunReportPayload(const RunReport& report) {
  return TextAndWords(report.text, {FloatBits(report.v1), FloatBits(report.v2), FloatBits(report.v3),
                                    static_cast<uint32_t>(report.v4)});
}

bool WordBlockReceiver::Feed(const Frame& frame) {
  if (frame.code == start_code_) {
    // A new start drops an unfinished block, and the fault of the one before.
    Clear();
    started_ = true;
    limit_ = frame.value;
    // An oversized block is still consumed to its end, so its words are not taken for other
    // frames, but the fault keeps it from finishing.
    if (frame.value > kBlockByteLimit) {
      fault_ = "word block of " + std::to_string(frame.value) + " bytes is over the limit of " +
               std::to_string(kBlockByteLimit);
      limit_ = kBlockByteLimit;
    }
    return true;
  }
  if (frame.code == start_code_ + 1) {
    if (!started_) {
      if (fault_.empty()) fault_ = "word block word without a start";
      return true;
    }
    // At the limit of 1023, 255 words (1020 bytes) fit and the next would make 1024, so it is not
    // stored.
    if (bytes_.size() + 4 <= limit_) {
      unsigned char word[4];
      PutWord(word, frame.value);
      bytes_.insert(bytes_.end(), word, word + 4);
    } else if (fault_.empty()) {
      fault_ = "word block holds more words than it announced";
    }
    return true;
  }
  if (frame.code == start_code_ + 2) {
    if (!started_) {
      if (fault_.empty()) fault_ = "word block end without a start";
      return true;
    }
    started_ = false;
    if (bytes_.size() < 4 && fault_.empty()) fault_ = "word block without a header word";
    // Any fault since the start leaves the block unfinished, so HasBlock stays false.
    finished_ = fault_.empty();
    return true;
  }
  return false;
}

uint32_t WordBlockReceiver::Header() const { return bytes_.size() >= 4 ? GetWord(bytes_.data()) : 0; }

std::vector<unsigned char> WordBlockReceiver::Payload() const {
  if (bytes_.size() < 4) return {};
  return std::vector<unsigned char>(bytes_.begin() + 4, bytes_.end());
}

void WordBlockReceiver::Clear() {
  started_ = false;
  finished_ = false;
  limit_ = 0;
  bytes_.clear();
  fault_.clear();
}

std::optional<ParameterChange> DecodeParameterChange(const std::vector<unsigned char>& payload,
                                                     std::string* reason) {
  ParameterChange change;
  std::vector<uint32_t> values;
  if (!SplitTextAndWords(payload, 2, &change.device, &values, reason)) return std::nullopt;
  if (change.device.empty()) {
    if (reason) *reason = "the device name is empty";
    return std::nullopt;
  }
  change.value = BitsFloat(values[0]);
  change.extra = static_cast<int32_t>(values[1]);
  return change;
}

std::optional<RunReport> DecodeRunReport(const std::vector<unsigned char>& payload,
                                         std::string* reason) {
  RunReport report;
  std::vector<uint32_t> values;
  // Unlike a device name, the report text may be empty.
  if (!SplitTextAndWords(payload, 4, &report.text, &values, reason)) return std::nullopt;
  report.v1 = BitsFloat(values[0]);
  report.v2 = BitsFloat(values[1]);
  report.v3 = BitsFloat(values[2]);
  report.v4 = static_cast<int32_t>(values[3]);
  return report;
}

}  // namespace vel::engine
