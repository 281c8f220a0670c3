// Streamed sounds (the music): one decoder thread keeps a short ring of
// decoded frames ahead of the sound device for each stream, so starting a
// track never decodes on the frame thread and no track sits decoded whole in
// memory. Frames are stereo 16-bit at the mixing rate.
#pragma once

#include <cstdint>

constexpr int StreamRate = 44100;  // frames a second, the mixing rate
constexpr int StreamCapacity = 4;
constexpr int StreamRingFrames = 16384;  // decoded ahead: 0.37 s
constexpr int StreamStepFrames = 2048;   // decoded in one step of the thread

// Where a stream's frames come from. Only the decoder thread calls these,
// one at a time.
struct StreamSource {
  // Up to frames frames into out: how many, 0 at the end, below 0 where the
  // data is damaged (the stream then treats it as the end).
  int (*read)(void* data, int16_t* out, int frames);
  // True when the next read starts at frame.
  bool (*seek)(void* data, int64_t frame);
  void (*close)(void* data);
  void* data;
};

// A stream over a source of the given length, positioned at its start; it
// begins decoding ahead at once. The stream's number, or -1 when every one is
// taken (the source is then left to the caller).
int OpenStream(const StreamSource& source, int64_t frames);
// Where a loop goes on once the end is reached; out of range means 0.
void SetStreamLoopStart(int stream, int64_t frame);
// Plays from frame, returning at once: frames decoded ahead from there are
// kept, anything else is dropped and the decoder seeks.
void StartStream(int stream, int64_t from, bool loop);
// The frame it would have played next.
int64_t StopStream(int stream);
// Stops it and lets the source go: the decoder thread closes the source once
// a step it may be in has finished. Returns at once.
void CloseStream(int stream);
// For the sound device's thread: up to frames frames of a started stream
// into out, how many (fewer while the decoder is behind), or -1 once a stream
// that does not loop has played to its end.
int ReadStream(int stream, int16_t* out, int frames);
// Fills every ring on the calling thread, for the browser, which has no
// decoder thread: its page calls this after every frame.
void DecodeStreams();
// Ends the decoder thread and closes every source.
void EndStreams();

// An Ogg Vorbis file at the mixing rate in stereo as a source, with its
// length in frames; false when it is not one. Damage found while decoding is
// reported once under path.
bool OpenVorbisSource(const char* file, const char* path, StreamSource* source, int64_t* frames);
