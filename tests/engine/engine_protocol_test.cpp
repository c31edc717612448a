// The library the engine and the front end share: frames, word blocks,
// channel naming and folder, the command line.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>

#include "engine/protocol/engine_arguments.h"
#include "engine/protocol/engine_channel.h"
#include "engine/protocol/engine_frame.h"
#include "tests/support/temp_folder.h"

namespace vel::engine {
namespace {

TEST(EngineFrameTest, FramesAreLittleEndianCodeThenValue) {
  const auto bytes = EncodeFrame({263, 0x01020304});
  const unsigned char expected[8] = {0x07, 0x01, 0, 0, 0x04, 0x03, 0x02, 0x01};
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected));
  EXPECT_EQ(DecodeFrame(bytes.data()), (Frame{263, 0x01020304}));
  EXPECT_EQ(BitsFloat(FloatBits(1.5f)), 1.5f);
}

TEST(EngineFrameTest, ParameterChangeBlockMatchesTheFrontEndsLayout) {
  // "r1": payload ((2 + 9) / 4) * 4 + 4 = 12 bytes; frames 9 (16), 10 (1),
  // three payload words, 11 (0).
  const auto payload = ParameterChangePayload({"r1", 2.5f, 7});
  ASSERT_EQ(payload.size(), 12u);
  const auto frames = EncodeBlock(kCommandBlockStart, kBlockParameterChange, payload);
  ASSERT_EQ(frames.size(), 6u);
  EXPECT_EQ(frames[0], (Frame{9, 16}));
  EXPECT_EQ(frames[1], (Frame{10, 1}));
  EXPECT_EQ(frames[5], (Frame{11, 0}));
  WordBlockReceiver receiver(kCommandBlockStart);
  for (const Frame& frame : frames) EXPECT_TRUE(receiver.Feed(frame));
  ASSERT_TRUE(receiver.HasBlock());
  EXPECT_EQ(receiver.Header(), 1u);
  std::string reason;
  const auto change = DecodeParameterChange(receiver.Payload(), &reason);
  ASSERT_TRUE(change) << reason;
  EXPECT_EQ(*change, (ParameterChange{"r1", 2.5f, 7}));
}

TEST(EngineFrameTest, RunReportRoundTrips) {
  const RunReport report{"corner 3", 1.f, 2.f, 3.f, 4};
  WordBlockReceiver receiver(kReplyBlockStart);
  for (const Frame& frame : EncodeBlock(kReplyBlockStart, kBlockRunReport, RunReportPayload(report)))
    receiver.Feed(frame);
  ASSERT_TRUE(receiver.HasBlock());
  EXPECT_EQ(receiver.Header(), kBlockRunReport);
  EXPECT_EQ(DecodeRunReport(receiver.Payload(), nullptr), report);
}

TEST(EngineFrameTest, MalformedBlocksAreFaultsNeverReadsPastTheBytes) {
  struct Case {
    const char* why;
    std::vector<Frame> frames;
    bool block;
  };
  const std::vector<Case> cases = {
      {"word without a start", {{10, 5}}, false},
      {"end without a start", {{11, 0}}, false},
      {"count over the limit", {{9, 5000}, {10, 1}, {11, 0}}, false},
      {"more words than announced", {{9, 8}, {10, 1}, {10, 2}, {10, 3}, {11, 0}}, false},
      {"no header word", {{9, 4}, {11, 0}}, false},
      {"well formed", {{9, 8}, {10, 1}, {10, 0x00003172}, {11, 0}}, true},
  };
  for (const Case& c : cases) {
    WordBlockReceiver receiver(kCommandBlockStart);
    for (const Frame& frame : c.frames) receiver.Feed(frame);
    EXPECT_EQ(receiver.HasBlock(), c.block) << c.why;
    EXPECT_EQ(receiver.Fault().empty(), c.block) << c.why;
  }
  // A payload without its NUL, or cut off after it, does not decode.
  std::string reason;
  EXPECT_FALSE(DecodeParameterChange({'r', '1', 'x', 'y'}, &reason));
  EXPECT_EQ(reason, "no NUL ends the text");
  EXPECT_FALSE(DecodeParameterChange({'r', '1', 0, 1, 2, 3}, &reason));
  EXPECT_FALSE(DecodeRunReport({'a', 0, 1, 2, 3, 4, 5, 6, 7}, &reason));
  // A block of only its header word arrives whole but holds no text.
  WordBlockReceiver header_only(kCommandBlockStart);
  for (const Frame& frame : std::vector<Frame>{{9, 4}, {10, 1}, {11, 0}}) header_only.Feed(frame);
  ASSERT_TRUE(header_only.HasBlock());
  EXPECT_FALSE(DecodeParameterChange(header_only.Payload(), &reason));
  EXPECT_EQ(reason, "no NUL ends the text");
  EXPECT_FALSE(DecodeRunReport(header_only.Payload(), &reason));
}

TEST(EngineChannelTest, NameIsTheNetlistPathAsGivenWithoutCir) {
  EXPECT_EQ(ChannelNameForNetlist("/home/u/amp.cir"), "VelmoranthXSpiceMessage/home/u/amp");
  EXPECT_EQ(ChannelNameForNetlist("/home/u/AMP.CIR"), "VelmoranthXSpiceMessage/home/u/AMP");
  EXPECT_EQ(ChannelNameForNetlist("./x/../amp.cir"), "VelmoranthXSpiceMessage./x/../amp");
  EXPECT_EQ(ChannelNameForSchematic("/home/u/amp.qvs"), ChannelNameForNetlist("/home/u/amp.cir"));
  EXPECT_NE(ChannelSocketPath("/f", "a"), ChannelSocketPath("/f", "b"));
  EXPECT_EQ(ChannelSocketPath("/f", "a").rfind("/f/", 0), 0u);
}

TEST(EngineChannelTest, FolderIsPrivateAndAnOpenFolderIsRefused) {
  vel::testing::TempFolder runtime;
  const char* saved = getenv("XDG_RUNTIME_DIR");
  const std::string keep = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  std::string error;
  const std::string folder = ChannelFolder(&error);
  ASSERT_FALSE(folder.empty()) << error;
  struct stat info{};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  chmod(folder.c_str(), 0755);
  EXPECT_TRUE(ChannelFolder(&error).empty());
  EXPECT_NE(error.find("open to other users"), std::string::npos);
  if (saved) setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
  else unsetenv("XDG_RUNTIME_DIR");
}

TEST(EngineChannelTest, ListenerAndEngineEndExchangeFrames) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("c.sock");
  ChannelListener listener;
  std::string error;
  ASSERT_TRUE(listener.Listen(path, &error)) << error;
  FrameStream engine = ConnectChannel(path);
  ASSERT_TRUE(engine.IsOpen());
  FrameStream front = listener.Accept(1000);
  ASSERT_TRUE(front.IsOpen());
  ASSERT_TRUE(front.Send({6, 0}));
  ASSERT_TRUE(front.Send({7, 0}));
  std::vector<Frame> frames;
  for (int i = 0; i < 50 && frames.size() < 2; ++i) engine.Receive(&frames, 20);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], (Frame{7, 0}));
  front.Close();
  EXPECT_FALSE(engine.Receive(&frames, 200));  // the other end is gone
  EXPECT_FALSE(engine.Send({257, 0}));         // and a send says so, never blocks
  EXPECT_FALSE(ConnectChannel(folder.File("nobody.sock")).IsOpen());
}

// An engine that ends says so and closes its end; a command the front end
// sends at that moment finds it gone, and the engine's last replies are
// still read, once.
TEST(EngineChannelTest, RepliesSentBeforeTheOtherEndClosedOutliveAFailedSend) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("c.sock");
  ChannelListener listener;
  std::string error;
  ASSERT_TRUE(listener.Listen(path, &error)) << error;
  FrameStream engine = ConnectChannel(path);
  ASSERT_TRUE(engine.IsOpen());
  FrameStream front = listener.Accept(1000);
  ASSERT_TRUE(front.IsOpen());
  ASSERT_TRUE(engine.Send({264, 5}));
  ASSERT_TRUE(engine.Send({261, 0}));
  engine.Close();
  // The first send after the close may still be taken by the socket; one
  // of a few finds the other end gone.
  bool refused = false;
  for (int i = 0; i < 50 && !refused; ++i) refused = !front.Send({6, 0}, 200);
  ASSERT_TRUE(refused);
  std::vector<Frame> frames;
  EXPECT_FALSE(front.Receive(&frames, 0));
  EXPECT_EQ(frames, (std::vector<Frame>{{264, 5}, {261, 0}}));
  frames.clear();
  EXPECT_FALSE(front.Receive(&frames, 0));
  EXPECT_TRUE(frames.empty());
}

// Each schematic window owns its channel: a second listener on a path that
// a live one holds is refused without reaching it (the owner's next
// connection is its engine's), and closing never removes a socket file
// that is no longer the listener's own, nor leaves its lock file.
TEST(EngineChannelTest, AListenerNeverTakesOverOrRemovesAnothersSocket) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("c.sock");
  std::string error;
  ChannelListener first;
  ASSERT_TRUE(first.Listen(path, &error)) << error;
  ChannelListener second;
  EXPECT_FALSE(second.Listen(path, &error));
  EXPECT_NE(error.find("another listener holds it"), std::string::npos) << error;
  second.Close();
  EXPECT_FALSE(first.Accept(100).IsOpen());
  // The first still owns the path: an engine reaches it.
  FrameStream engine = ConnectChannel(path);
  ASSERT_TRUE(engine.IsOpen());
  EXPECT_TRUE(first.Accept(1000).IsOpen());

  // The path taken by another socket after the old file went: the
  // listener's close leaves it alone.
  ASSERT_EQ(unlink(path.c_str()), 0);
  const int other = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(other, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  ASSERT_EQ(bind(other, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  first.Close();
  EXPECT_TRUE(std::filesystem::exists(path));
  close(other);
  ASSERT_EQ(unlink(path.c_str()), 0);
  // Free again: a new listener takes it, and takes all it made away.
  ChannelListener newer;
  ASSERT_TRUE(newer.Listen(path, &error)) << error;
  FrameStream again = ConnectChannel(path);
  ASSERT_TRUE(again.IsOpen());
  EXPECT_TRUE(newer.Accept(1000).IsOpen());
  newer.Close();
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(EngineChannelTest, AStaleSocketIsReplacedAndOtherFilesAreLeftAlone) {
  vel::testing::TempFolder folder;
  std::string error;
  // A socket whose listener has gone.
  const std::string stale = folder.File("stale.sock");
  {
    ChannelListener gone;
    ASSERT_TRUE(gone.Listen(stale, &error)) << error;
    // Keep its file: linked aside, and back once the listener is closed.
    ASSERT_EQ(link(stale.c_str(), folder.File("kept.sock").c_str()), 0);
  }
  ASSERT_EQ(rename(folder.File("kept.sock").c_str(), stale.c_str()), 0);
  ChannelListener listener;
  EXPECT_TRUE(listener.Listen(stale, &error)) << error;
  // A plain file in the way is not the listener's to remove.
  const std::string plain = folder.File("plain.sock");
  vel::testing::WriteFileBytes(plain, "data");
  ChannelListener refused;
  EXPECT_FALSE(refused.Listen(plain, &error));
  EXPECT_EQ(vel::testing::ReadFileBytes(plain), "data");
}

// A listener that never accepts fills its backlog: connecting gives up
// after its time limit instead of waiting for ever.
TEST(EngineChannelTest, ConnectingToAFullBacklogGivesUp) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("c.sock");
  ChannelListener listener;
  std::string error;
  ASSERT_TRUE(listener.Listen(path, &error)) << error;
  auto attempts = std::async(std::launch::async, [&] {
    std::vector<FrameStream> streams;
    for (int i = 0; i < 10; ++i) streams.push_back(ConnectChannel(path, 50));
    return streams;
  });
  ASSERT_EQ(attempts.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "connect hangs";
  const std::vector<FrameStream> streams = attempts.get();
  EXPECT_TRUE(streams.front().IsOpen());
  EXPECT_FALSE(streams.back().IsOpen());
}

TEST(EngineArgumentsTest, CustomTextSplitsByTheDocumentedRule) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      {"a b\tc", {"a", "b", "c"}},
      {"  -r \"my out.out\"  ", {"-r", "my out.out"}},
      {"\"\"", {""}},
      {"a\\\"b", {"a\"b"}},
      {"C:\\dir\\x.cir", {"C:\\dir\\x.cir"}},
      {"$(rm -rf ~);echo `x`", {"$(rm", "-rf", "~);echo", "`x`"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandText(c.text), c.words) << c.text;
}

TEST(EngineArgumentsTest, FormsOfTheCommandLine) {
  EngineArguments a = ParseEngineArguments({"-r", "o.out", "-b", "/p/n.cir"}, "/bin/xspice");
  EXPECT_TRUE(a.batch);
  EXPECT_EQ(a.raw_path, "o.out");
  EXPECT_EQ(a.netlist_path, "/p/n.cir");
  a = ParseEngineArguments({"-d", "-r", "o.out", "/p/n.cir"}, "/bin/xspice");
  EXPECT_TRUE(a.status_output);
  EXPECT_FALSE(a.batch);
  a = ParseEngineArguments({"/bin/xspice", "/p/my net.cir", "extra"}, "/bin/xspice");
  EXPECT_TRUE(a.custom_form);
  EXPECT_EQ(a.raw_path, "/p/my net.out");
  EXPECT_EQ(a.ignored, std::vector<std::string>{"extra"});
  EXPECT_FALSE(ParseEngineArguments({}, "x").error.empty());
  EXPECT_FALSE(ParseEngineArguments({"-r"}, "x").error.empty());
}

}  // namespace
}  // namespace vel::engine
