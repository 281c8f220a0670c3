// The streamed music: starting, stopping and switching never wait for the
// decoder thread, and the frames played follow the track exactly through
// its loops.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/stream.h"

namespace {

// A stand-in decoder: frame f of track id holds f in its left sample (read
// unsigned) and id in its right one. A read gives at most a packet's worth, as Vorbis does;
// while the gate is shut a read waits inside, like a slow decoder.
struct TestTrack {
  int16_t id;
  int64_t length;
  int64_t damageAt = -1;  // a read there fails
  int64_t at = 0;
  int seeks = 0;
  std::mutex lock;
  std::condition_variable changed;
  bool shut = false;
  bool inRead = false;
  bool closed = false;

  TestTrack(int16_t id, int64_t length) : id(id), length(length) {}

  static int Read(void* data, int16_t* out, int frames) {
    constexpr int Packet = 700;
    TestTrack& t = *static_cast<TestTrack*>(data);
    std::unique_lock<std::mutex> hold(t.lock);
    t.inRead = true;
    t.changed.notify_all();
    t.changed.wait(hold, [&] { return !t.shut; });
    t.inRead = false;
    if (t.at == t.damageAt) return -1;
    const int64_t end = t.damageAt >= 0 ? t.damageAt : t.length;
    const int n = static_cast<int>(std::min<int64_t>({frames, Packet, end - t.at}));
    for (int i = 0; i < n; ++i) {
      out[i * 2] = static_cast<int16_t>(static_cast<uint16_t>(t.at + i));
      out[i * 2 + 1] = t.id;
    }
    t.at += n;
    return n;
  }
  static bool Seek(void* data, int64_t frame) {
    TestTrack& t = *static_cast<TestTrack*>(data);
    std::lock_guard<std::mutex> hold(t.lock);
    t.at = frame;
    t.seeks += 1;
    return frame <= t.length;
  }
  static void Close(void* data) {
    TestTrack& t = *static_cast<TestTrack*>(data);
    std::lock_guard<std::mutex> hold(t.lock);
    t.closed = true;
  }

  int Open() { return OpenStream({Read, Seek, Close, this}, length); }
  void SetGate(bool isShut) {
    std::lock_guard<std::mutex> hold(lock);
    shut = isShut;
    changed.notify_all();
  }
  bool Check(const std::function<bool(TestTrack&)>& what) {
    std::lock_guard<std::mutex> hold(lock);
    return what(*this);
  }
};

// Waits for the decoder thread; the limit only keeps a broken stream from
// hanging the suite.
bool Eventually(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// What the sound device would play next, in blocks as it asks for them:
// id * 100000 + frame for each frame, until count frames or the end.
std::vector<int64_t> Play(int stream, int count) {
  std::vector<int64_t> heard;
  int16_t block[512 * 2];
  Eventually([&] {
    const int want = std::min<int>(512, count - static_cast<int>(heard.size()));
    const int got = want > 0 ? ReadStream(stream, block, want) : -1;
    for (int i = 0; i < got; ++i) {
      heard.push_back(block[i * 2 + 1] * 100000LL + static_cast<uint16_t>(block[i * 2]));
    }
    return got < 0;
  });
  return heard;
}

std::vector<int64_t> Frames(int16_t id, int64_t from, int64_t to) {
  std::vector<int64_t> frames;
  for (int64_t f = from; f < to; ++f) frames.push_back(id * 100000LL + f);
  return frames;
}

// Where two runs of frames part, for a failure that can be read.
std::string FirstDifference(const std::vector<int64_t>& heard, const std::vector<int64_t>& expect) {
  const auto [h, e] = std::mismatch(heard.begin(), heard.end(), expect.begin(), expect.end());
  if (h == heard.end() && e == expect.end()) return "same";
  const size_t at = static_cast<size_t>(h - heard.begin());
  return "at " + std::to_string(at) + " of " + std::to_string(expect.size()) + ": heard " +
         (h == heard.end() ? "the end" : std::to_string(*h)) + ", expected " +
         (e == expect.end() ? "the end" : std::to_string(*e));
}

std::vector<int64_t> operator+(std::vector<int64_t> a, const std::vector<int64_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct MusicStream : ::testing::Test {
  TestTrack first{1, 60000};
  TestTrack second{2, 60000};
  void TearDown() override { EndStreams(); }  // before the tracks go
};

TEST_F(MusicStream, FollowsTheTrackThroughItsLoops) {
  struct Case {
    const char* what;
    int64_t length, loopStart, from, damageAt;
    bool loop;
    int count;
    std::vector<int64_t> expect;
  };
  const Case cases[] = {
      {"back to the loop start, sample for sample", 20000, 3000, 0, -1, true, 45000,
       Frames(1, 0, 20000) + Frames(1, 3000, 20000) + Frames(1, 3000, 11000)},
      {"from the middle, loop start 0", 20000, 0, 19000, -1, true, 21000,
       Frames(1, 19000, 20000) + Frames(1, 0, 20000)},
      {"a loop start past the end means 0", 5000, 5000, 0, -1, true, 12000,
       Frames(1, 0, 5000) + Frames(1, 0, 5000) + Frames(1, 0, 2000)},
      {"a track shorter than a decoding step loops whole", 100, 40, 0, -1, true, 260,
       Frames(1, 0, 100) + Frames(1, 40, 100) + Frames(1, 40, 100) + Frames(1, 40, 80)},
      {"damage ends the track early: the loop goes back from there", 20000, 1000, 0, 7000, true,
       15000, Frames(1, 0, 7000) + Frames(1, 1000, 7000) + Frames(1, 1000, 3000)},
      {"without a loop it ends", 20000, 3000, 15000, -1, false, 99999, Frames(1, 15000, 20000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestTrack track(1, c.length);
    track.damageAt = c.damageAt;
    const int stream = track.Open();
    ASSERT_GE(stream, 0);
    SetStreamLoopStart(stream, c.loopStart);
    StartStream(stream, c.from, c.loop);
    EXPECT_EQ(FirstDifference(Play(stream, c.count), c.expect), "same");
    CloseStream(stream);
    EndStreams();
  }
}

TEST_F(MusicStream, StartAndReadNeverWaitForTheDecoder) {
  TestTrack& track = first;
  track.SetGate(true);
  const int stream = track.Open();
  ASSERT_TRUE(Eventually([&] { return track.Check([](TestTrack& t) { return t.inRead; }); }));
  StartStream(stream, 0, true);
  int16_t block[512 * 2];
  EXPECT_EQ(ReadStream(stream, block, 512), 0);  // nothing decoded yet: silence, no waiting
  EXPECT_TRUE(track.Check([](TestTrack& t) { return t.inRead; }));
  track.SetGate(false);
  EXPECT_EQ(FirstDifference(Play(stream, 5000), Frames(1, 0, 5000)), "same");
  // What was decoded ahead at the load is what plays: no seek.
  EXPECT_EQ(track.Check([](TestTrack& t) { return t.seeks; }), 0);

  // Stopped and resumed where it stopped, from what was decoded ahead; a
  // restart elsewhere drops it and plays exactly from there.
  EXPECT_EQ(StopStream(stream), 5000);
  EXPECT_EQ(ReadStream(stream, block, 512), 0);
  StartStream(stream, 5000, true);
  EXPECT_EQ(FirstDifference(Play(stream, 3000), Frames(1, 5000, 8000)), "same");
  EXPECT_EQ(track.Check([](TestTrack& t) { return t.seeks; }), 0);
  StartStream(stream, 21000, true);
  EXPECT_EQ(FirstDifference(Play(stream, 3000), Frames(1, 21000, 24000)), "same");
  EXPECT_EQ(track.Check([](TestTrack& t) { return t.seeks; }), 1);
}

TEST_F(MusicStream, SwitchingTracksWhileTheDecoderIsBusy) {
  const int a = first.Open();
  StartStream(a, 0, true);
  EXPECT_EQ(FirstDifference(Play(a, 4000), Frames(1, 0, 4000)), "same");
  // The decoder is caught inside a read of the first track.
  first.SetGate(true);
  EXPECT_EQ(FirstDifference(Play(a, 3000), Frames(1, 4000, 7000)), "same");
  ASSERT_TRUE(Eventually([&] { return first.Check([](TestTrack& t) { return t.inRead; }); }));

  CloseStream(a);
  EXPECT_FALSE(first.Check([](TestTrack& t) { return t.closed; }));
  const int b = second.Open();
  ASSERT_GE(b, 0);
  EXPECT_NE(b, a);  // the first is not let go until its read is over
  StartStream(b, 0, true);
  int16_t block[512 * 2];
  EXPECT_EQ(ReadStream(a, block, 512), 0);
  EXPECT_EQ(ReadStream(b, block, 512), 0);

  first.SetGate(false);
  // None of the first track.
  EXPECT_EQ(FirstDifference(Play(b, 20000), Frames(2, 0, 20000)), "same");
  EXPECT_TRUE(Eventually([&] { return first.Check([](TestTrack& t) { return t.closed; }); }));
  CloseStream(b);
}

// The real decoder: the frames after the loop are the very frames at the
// loop start, as one decode of the whole file gives them.
TEST_F(MusicStream, VorbisLoopsSampleExact) {
  const char* file = "dat/bgm/stg_0.ogg";
  OggVorbis_File whole;
  ASSERT_EQ(ov_fopen(file, &whole), 0);
  std::vector<int16_t> samples;
  char buffer[8192];
  int link = 0;
  for (long n; (n = ov_read(&whole, buffer, sizeof buffer, 0, 2, 1, &link)) > 0;) {
    const int16_t* s = reinterpret_cast<const int16_t*>(buffer);
    samples.insert(samples.end(), s, s + n / 2);
  }
  ov_clear(&whole);

  StreamSource source;
  int64_t frames = 0;
  ASSERT_TRUE(OpenVorbisSource(file, file, &source, &frames));
  ASSERT_EQ(frames * 2, static_cast<int64_t>(samples.size()));
  const int stream = OpenStream(source, frames);
  constexpr int64_t LoopStart = 66150;  // 1.5 s
  SetStreamLoopStart(stream, LoopStart);
  StartStream(stream, frames - 3000, true);
  std::vector<int16_t> heard;
  int16_t block[512 * 2];
  Eventually([&] {
    const int got = ReadStream(stream, block, 512);
    heard.insert(heard.end(), block, block + (got > 0 ? got * 2 : 0));
    return heard.size() >= 8000 * 2;
  });
  std::vector<int16_t> expect(samples.end() - 3000 * 2, samples.end());
  expect.insert(expect.end(), samples.begin() + LoopStart * 2,
                samples.begin() + (LoopStart + 5000) * 2);
  heard.resize(expect.size());
  EXPECT_EQ(std::mismatch(heard.begin(), heard.end(), expect.begin()).first - heard.begin(),
            static_cast<std::ptrdiff_t>(expect.size()))
      << "the first sample that differs";

  StreamSource notVorbis;
  EXPECT_FALSE(OpenVorbisSource("dat/blockmat/stage1.txt", "x", &notVorbis, &frames));
}

}  // namespace
