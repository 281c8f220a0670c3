// Streamed sounds: the decoder thread, the rings it fills and the Ogg Vorbis
// source. One lock guards every stream's state and ring; decoding and
// seeking happen outside it, so neither the frame thread nor the sound
// device ever waits for the decoder.
#include "platform/stream.h"

#include <vorbis/vorbisfile.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/backend.h"

namespace {

enum StreamUse { StreamFree, StreamHeld, StreamClosing };

struct Stream {
  StreamSource source;
  StreamUse use;
  int64_t frames;
  int64_t loopStart;
  bool playing;
  bool loop;
  bool busy;         // the decoder thread is in a step outside the lock
  bool atEnd;        // the last step read to the end: loop or end next
  bool ended;        // a stream that does not loop has nothing more to come
  bool seekPending;  // the next step first seeks to seekTo
  int64_t seekTo;
  uint32_t generation;  // bumped when the ring is thrown away
  int64_t playAt;       // the track's frame in the ring's first place
  int head;             // the ring's first frame
  int count;            // frames in the ring
};

Stream Streams[StreamCapacity];
int16_t Rings[StreamCapacity][StreamRingFrames * 2];
int16_t StepFrames[StreamStepFrames * 2];  // the decoder thread's own
std::mutex StreamLock;
std::condition_variable StreamWork;
std::thread Decoder;
bool DecoderQuits;

// A step may fill a whole step's room, whatever it does first.
bool WantsStep(const Stream& s) {
  return s.use == StreamHeld && !s.busy && !s.ended &&
         s.count + StreamStepFrames <= StreamRingFrames;
}

// A track ends early where it is damaged, as a whole decode of it would: a
// loop then goes back to the loop start from there.
int ReadStep(const StreamSource& source, int16_t* out) {
  int got = 0;
  while (got < StreamStepFrames) {
    const int n = source.read(source.data, out + got * 2, StreamStepFrames - got);
    if (n <= 0) break;
    got += n;
  }
  return got;
}

void CopyIntoRing(Stream& s, int slot, const int16_t* frames, int n) {
  int at = (s.head + s.count) % StreamRingFrames;
  while (n > 0) {
    const int run = n < StreamRingFrames - at ? n : StreamRingFrames - at;
    std::memcpy(&Rings[slot][at * 2], frames, static_cast<size_t>(run) * 2 * sizeof(int16_t));
    frames += run * 2;
    s.count += run;
    n -= run;
    at = 0;
  }
}

// One step of the decoder's work, the lock held on entry and exit (it is
// let go while decoding); false when there is nothing to do.
bool DecodeStep(std::unique_lock<std::mutex>& lock) {
  int slot = 0;
  while (slot < StreamCapacity && !(Streams[slot].use == StreamClosing && !Streams[slot].busy) &&
         !WantsStep(Streams[slot])) {
    ++slot;
  }
  if (slot == StreamCapacity) return false;
  Stream& s = Streams[slot];
  if (s.use == StreamClosing) {
    const StreamSource source = s.source;
    s = Stream{};
    lock.unlock();
    source.close(source.data);
    lock.lock();
    return true;
  }
  int64_t seekTo = -1;
  bool looped = false;
  if (s.seekPending) {
    seekTo = s.seekTo;
  } else if (s.atEnd && s.loop) {
    seekTo = s.loopStart;
    looped = true;
  } else if (s.atEnd) {
    s.ended = true;
    return true;
  }
  s.seekPending = false;
  s.atEnd = false;
  s.busy = true;
  const uint32_t generation = s.generation;
  const StreamSource source = s.source;
  lock.unlock();
  const int got =
      seekTo < 0 || source.seek(source.data, seekTo) ? ReadStep(source, StepFrames) : -1;
  lock.lock();
  s.busy = false;
  if (s.use != StreamHeld || s.generation != generation) return true;
  if (got > 0) CopyIntoRing(s, slot, StepFrames, got);
  if (got < StreamStepFrames) s.atEnd = true;
  // A seek that failed, or nothing at the loop start: it cannot go on.
  if (got < 0 || (got == 0 && looped)) s.ended = true;
  return true;
}

#ifndef __EMSCRIPTEN__
void RunDecoder() {
  std::unique_lock<std::mutex> lock(StreamLock);
  while (!DecoderQuits) {
    if (!DecodeStep(lock)) StreamWork.wait(lock);
  }
}
#endif

Stream* Held(int stream) {
  if (stream < 0 || stream >= StreamCapacity || Streams[stream].use != StreamHeld) return nullptr;
  return &Streams[stream];
}

}  // namespace

int OpenStream(const StreamSource& source, int64_t frames) {
  std::lock_guard<std::mutex> lock(StreamLock);
  int slot = 0;
  while (slot < StreamCapacity && Streams[slot].use != StreamFree) ++slot;
  if (slot == StreamCapacity) return -1;
  Streams[slot] = Stream{};
  Streams[slot].source = source;
  Streams[slot].use = StreamHeld;
  Streams[slot].frames = frames;
#ifndef __EMSCRIPTEN__  // the page has one thread: it calls DecodeStreams
  if (!Decoder.joinable()) {
    DecoderQuits = false;
    Decoder = std::thread(RunDecoder);
  }
#endif
  StreamWork.notify_one();
  return slot;
}

void SetStreamLoopStart(int stream, int64_t frame) {
  std::lock_guard<std::mutex> lock(StreamLock);
  Stream* s = Held(stream);
  if (s) s->loopStart = frame >= 0 && frame < s->frames ? frame : 0;
}

void StartStream(int stream, int64_t from, bool loop) {
  std::lock_guard<std::mutex> lock(StreamLock);
  Stream* s = Held(stream);
  if (!s) return;
  s->playing = true;
  s->loop = loop;
  // What was decoded ahead from here plays on; anything else is dropped.
  if (s->playAt != from || s->ended) {
    s->generation += 1;
    s->playAt = from;
    s->head = s->count = 0;
    s->seekPending = true;
    s->seekTo = from;
    s->atEnd = s->ended = false;
  }
  StreamWork.notify_one();
}

int64_t StopStream(int stream) {
  std::lock_guard<std::mutex> lock(StreamLock);
  Stream* s = Held(stream);
  if (!s) return 0;
  s->playing = false;
  return s->playAt;
}

void CloseStream(int stream) {
  std::lock_guard<std::mutex> lock(StreamLock);
  Stream* s = Held(stream);
  if (!s) return;
  s->use = StreamClosing;
  StreamWork.notify_one();
}

int ReadStream(int stream, int16_t* out, int frames) {
  std::lock_guard<std::mutex> lock(StreamLock);
  Stream* s = Held(stream);
  if (!s || !s->playing) return 0;
  const int n = frames < s->count ? frames : s->count;
  for (int done = 0; done < n;) {
    const int run = n - done < StreamRingFrames - s->head ? n - done : StreamRingFrames - s->head;
    std::memcpy(out + done * 2, &Rings[stream][s->head * 2],
                static_cast<size_t>(run) * 2 * sizeof(int16_t));
    s->head = (s->head + run) % StreamRingFrames;
    done += run;
  }
  s->count -= n;
  s->playAt += n;
  const int64_t loopLength = s->frames - s->loopStart;
  if (s->loop && loopLength > 0 && s->playAt >= s->frames) {
    s->playAt = s->loopStart + (s->playAt - s->frames) % loopLength;
  }
  if (n == 0 && s->ended) {
    s->playing = false;
    return -1;
  }
  if (WantsStep(*s)) StreamWork.notify_one();
  return n;
}

void DecodeStreams() {
  std::unique_lock<std::mutex> lock(StreamLock);
  while (DecodeStep(lock)) {
  }
}

void EndStreams() {
  {
    std::lock_guard<std::mutex> lock(StreamLock);
    DecoderQuits = true;
    StreamWork.notify_one();
  }
  if (Decoder.joinable()) Decoder.join();
  for (Stream& s : Streams) {
    if (s.use != StreamFree) s.source.close(s.source.data);
    s = Stream{};
  }
}

// ---- Ogg Vorbis ----------------------------------------------------------------

namespace {

struct VorbisTrack {
  OggVorbis_File file;
  std::string path;
  bool damageReported;
};

int ReadVorbis(void* data, int16_t* out, int frames) {
  VorbisTrack* track = static_cast<VorbisTrack*>(data);
  constexpr int BigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN;
  int link = 0;
  const long bytes =
      ov_read(&track->file, reinterpret_cast<char*>(out), frames * 4, BigEndian, 2, 1, &link);
  // A later link of another shape would play as noise.
  const vorbis_info* info = ov_info(&track->file, link);
  if (bytes >= 0 && info && info->channels == 2) return static_cast<int>(bytes / 4);
  if (!track->damageReported) {
    backend::ReportLoadFailure("sound", track->path.c_str(), "the Ogg stream is damaged");
  }
  track->damageReported = true;
  return -1;
}

bool SeekVorbis(void* data, int64_t frame) {
  return ov_pcm_seek(&static_cast<VorbisTrack*>(data)->file, frame) == 0;
}

void CloseVorbis(void* data) {
  VorbisTrack* track = static_cast<VorbisTrack*>(data);
  ov_clear(&track->file);
  delete track;
}

}  // namespace

bool OpenVorbisSource(const char* file, const char* path, StreamSource* source, int64_t* frames) {
  FILE* in = std::fopen(file, "rb");
  if (!in) return false;
  VorbisTrack* track = new VorbisTrack{};
  track->path = path;
  if (ov_open_callbacks(in, &track->file, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
    std::fclose(in);
    delete track;
    return false;
  }
  const vorbis_info* info = ov_info(&track->file, -1);
  const ogg_int64_t length = ov_pcm_total(&track->file, -1);
  if (!info || info->rate != StreamRate || info->channels != 2 || length < 0) {
    CloseVorbis(track);
    return false;
  }
  *source = {ReadVorbis, SeekVorbis, CloseVorbis, track};
  *frames = length;
  return true;
}
