// Sounds: SDL_mixer decodes the effects whole into the device format, and
// the music (Ogg Vorbis) streams from a decoder thread (stream.h); our own
// small mixer plays both, so a loop can return to any point (the music's
// loop start) and one effect can sound several times at once.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/stream.h"

using namespace backend;

namespace {

constexpr int MaxSounds = 256;
constexpr int MaxVoices = 32;
constexpr int MaxBuffersPerSound = 8;
constexpr int MixRate = StreamRate;
constexpr int MixChannels = 2;
constexpr int MixChunkFrames = 1024;
constexpr int PlayLoop = 3;
constexpr int FullGain = 256;

struct Sound {
  Mix_Chunk* chunk;
  int stream = -1;  // streamed instead of decoded whole
  bool loaded;
  int frames;     // length in sample frames
  int loopStart;  // frame a loop returns to
  int gain;       // 0..FullGain
  int buffers;    // voices this sound may use at once
  int resumeAt;   // where a play that is not from the start goes on
};

struct Voice {
  int sound;  // slot, -1 when free
  int position;
  bool loop;
  uint32_t started;
};

Sound Sounds[MaxSounds];
uint16_t SoundUses[MaxSounds];
Voice Voices[MaxVoices];
uint32_t VoiceClock;
SDL_mutex* VoiceLock;
bool MixerOpen;  // decoding works (a real or a silent device)
bool Audible;    // a real device plays what we mix

// The volume is a power ratio of full volume (255), as decibels are.
int GainOfVolume(int volume) {
  if (volume <= 0) return 0;
  if (volume >= 255) return FullGain;
  return static_cast<int>(std::lround(std::sqrt(volume / 255.0) * FullGain));
}

Sound* SoundOf(int32_t handle) {
  if (!Ready) return nullptr;
  const int slot = SlotOfHandle(handle, MaxSounds, SoundUses);
  return slot < 0 || !Sounds[slot].loaded ? nullptr : &Sounds[slot];
}

int SlotOf(const Sound* sound) { return static_cast<int>(sound - Sounds); }

// Runs on the audio thread: fills the stream with every playing voice.
void MixVoices(void*, Uint8* stream, int length) {
  constexpr int BlockSamples = 512 * MixChannels;
  Sint16* out = reinterpret_cast<Sint16*>(stream);
  int samples = length / static_cast<int>(sizeof(Sint16));
  SDL_LockMutex(VoiceLock);
  while (samples > 0) {
    const int block = samples < BlockSamples ? samples : BlockSamples;
    const int blockFrames = block / MixChannels;
    int32_t sum[BlockSamples] = {};
    for (Voice& voice : Voices) {
      if (voice.sound < 0) continue;
      const Sound& sound = Sounds[voice.sound];
      if (sound.stream >= 0) {
        int16_t frames[BlockSamples];
        const int got = ReadStream(sound.stream, frames, blockFrames);
        if (got < 0) voice.sound = -1;
        for (int i = 0; i < got * MixChannels; ++i) sum[i] += frames[i] * sound.gain / FullGain;
        continue;
      }
      const Sint16* data = reinterpret_cast<const Sint16*>(sound.chunk->abuf);
      for (int f = 0; f < blockFrames && voice.sound >= 0; ++f) {
        if (voice.position >= sound.frames) {
          if (!voice.loop || sound.frames == 0) {
            voice.sound = -1;
            break;
          }
          voice.position = sound.loopStart < sound.frames ? sound.loopStart : 0;
        }
        for (int c = 0; c < MixChannels; ++c) {
          sum[f * MixChannels + c] += data[voice.position * MixChannels + c] * sound.gain / FullGain;
        }
        voice.position += 1;
      }
    }
    for (int i = 0; i < block; ++i) {
      out[i] = static_cast<Sint16>(sum[i] > 32767 ? 32767 : sum[i] < -32768 ? -32768 : sum[i]);
    }
    out += block;
    samples -= block;
  }
  SDL_UnlockMutex(VoiceLock);
}

bool OpenMixer(bool silent) {
  if (silent) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (silent) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!opened) return false;
  // No format changes allowed: the mixer then always works in 16-bit stereo.
  if (Mix_OpenAudioDevice(MixRate, AUDIO_S16SYS, MixChannels, MixChunkFrames, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// The longest Ogg page: its header, 255 lacing values, 255 segments of 255.
constexpr int OggPageLimit = 27 + 255 + 255 * 255;
Uint8 OggTail[OggPageLimit];

bool IsOgg(SDL_RWops* in) {
  Uint8 magic[4];
  const bool ogg = SDL_RWread(in, magic, 1, 4) == 4 && SDL_memcmp(magic, "OggS", 4) == 0;
  SDL_RWseek(in, 0, RW_SEEK_SET);
  return ogg;
}

// An Ogg file cut short decodes up to the cut without complaint, and the
// music would just end early. A whole one ends with a complete page that
// closes the stream. Other formats are not looked at.
bool OggCutOff(SDL_RWops* in) {
  if (!IsOgg(in)) return false;
  const Sint64 size = SDL_RWsize(in);
  const Sint64 tail = size < OggPageLimit ? size : OggPageLimit;
  const bool read = SDL_RWseek(in, size - tail, RW_SEEK_SET) >= 0 &&
                    SDL_RWread(in, OggTail, 1, tail) == static_cast<size_t>(tail);
  SDL_RWseek(in, 0, RW_SEEK_SET);
  if (!read) return true;
  constexpr int HeaderSize = 27, TypeAt = 5, SegmentsAt = 26, EndOfStream = 4;
  for (Sint64 at = tail - HeaderSize; at >= 0; --at) {
    if (SDL_memcmp(OggTail + at, "OggS", 4) != 0 || !(OggTail[at + TypeAt] & EndOfStream)) continue;
    Sint64 end = at + HeaderSize + OggTail[at + SegmentsAt];
    if (end > tail) continue;
    for (Sint64 i = at + HeaderSize; i < at + HeaderSize + OggTail[at + SegmentsAt]; ++i) end += OggTail[i];
    if (end == tail) return false;
  }
  return true;
}

void StopVoicesOf(int slot) {
  Sound& sound = Sounds[slot];
  for (Voice& voice : Voices) {
    if (voice.sound != slot) continue;
    sound.resumeAt =
        sound.stream >= 0 ? static_cast<int>(StopStream(sound.stream)) : voice.position;
    voice.sound = -1;
  }
}

// An Ogg Vorbis track at the mixing rate streams. With only the silent
// device nothing is ever played, so its headers are checked and no more.
// False when it cannot stream: it is then decoded whole like an effect.
bool OpenTrack(const std::string& file, const char* path, Sound& sound) {
  StreamSource source;
  int64_t frames = 0;
  if (!OpenVorbisSource(file.c_str(), path, &source, &frames) || frames > INT32_MAX) return false;
  if (Audible) sound.stream = OpenStream(source, frames);
  if (sound.stream < 0) {
    source.close(source.data);
    if (Audible) return false;  // every stream taken
  }
  sound.frames = static_cast<int>(frames);
  return true;
}

}  // namespace

namespace backend {

// Headless, or without a sound device, a silent device still decodes, so
// the game gets the same handles; nothing is ever played on it.
void StartSound() {
  for (Voice& voice : Voices) voice.sound = -1;
  VoiceLock = SDL_CreateMutex();
  Audible = !Headless && OpenMixer(false);
  MixerOpen = Audible || OpenMixer(true);
  if (MixerOpen) Mix_HookMusic(MixVoices, nullptr);
}

void EndSound() {
  if (MixerOpen) {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  EndStreams();
  for (int i = 0; i < MaxSounds; ++i) {
    if (Sounds[i].chunk) Mix_FreeChunk(Sounds[i].chunk);
    if (Sounds[i].loaded) SoundUses[i] += 1;
    Sounds[i] = Sound{};
  }
  for (Voice& voice : Voices) voice.sound = -1;
  if (VoiceLock) SDL_DestroyMutex(VoiceLock);
  VoiceLock = nullptr;
  MixerOpen = false;
  Audible = false;
}

}  // namespace backend

int32_t LoadSoundFile(const char* path, int buffers, int) {
  if (!Ready || !path) return -1;
  int slot = 0;
  while (slot < MaxSounds && Sounds[slot].loaded) ++slot;
  if (slot == MaxSounds) return -1;
  Sound sound{};
  const std::string file = DataPath(path);
  if (MixerOpen) {
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in) {
      ReportLoadFailure("sound", path, std::strerror(errno));
      return -1;
    }
    if (OggCutOff(in)) {
      ReportLoadFailure("sound", path, "the Ogg stream is cut off");
      SDL_RWclose(in);
      return -1;
    }
    if (IsOgg(in) && OpenTrack(file, path, sound)) {
      SDL_RWclose(in);
    } else {
      // Else a cut-off WAV plays what is there without a word.
      SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
      // Closed here: the mixer leaves an unrecognised file open even when
      // asked to close it.
      sound.chunk = Mix_LoadWAV_RW(in, 0);
      SDL_RWclose(in);
      if (!sound.chunk) {
        ReportLoadFailure("sound", path, Mix_GetError());
        return -1;
      }
      sound.frames = static_cast<int>(sound.chunk->alen / (sizeof(Sint16) * MixChannels));
    }
  } else {
    // Not even a silent device: the file only has to be there.
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
      ReportLoadFailure("sound", path, std::strerror(errno));
      return -1;
    }
    std::fclose(f);
  }
  sound.loaded = true;
  sound.gain = FullGain;
  sound.buffers = buffers < 1 ? 1 : buffers > MaxBuffersPerSound ? MaxBuffersPerSound : buffers;
  if (sound.stream >= 0) sound.buffers = 1;  // one place in the track at a time
  Sounds[slot] = sound;
  return MakeHandle(slot, SoundUses[slot]);
}

int PlaySoundHandle(int32_t handle, int mode, int fromStart) {
  Sound* sound = SoundOf(handle);
  if (!sound) return -1;
  if (!Audible || sound->frames == 0) return 0;
  const int slot = SlotOf(sound);
  SDL_LockMutex(VoiceLock);
  Voice* chosen = nullptr;
  int playing = 0;
  Voice* oldestOwn = nullptr;
  Voice* oldest = nullptr;
  for (Voice& voice : Voices) {
    if (voice.sound == slot) {
      ++playing;
      if (!oldestOwn || voice.started < oldestOwn->started) oldestOwn = &voice;
    }
    if (voice.sound < 0 && !chosen) chosen = &voice;
    if (!oldest || voice.started < oldest->started) oldest = &voice;
  }
  if (!fromStart && playing > 0) {
    // Already sounding: it simply goes on.
    SDL_UnlockMutex(VoiceLock);
    return 0;
  }
  if (playing >= sound->buffers) chosen = oldestOwn;
  if (!chosen) chosen = oldest;
  chosen->sound = slot;
  chosen->position = fromStart || sound->resumeAt >= sound->frames ? 0 : sound->resumeAt;
  chosen->loop = mode == PlayLoop;
  chosen->started = ++VoiceClock;
  if (sound->stream >= 0) StartStream(sound->stream, chosen->position, chosen->loop);
  sound->resumeAt = 0;
  SDL_UnlockMutex(VoiceLock);
  return 0;
}

int StopSoundHandle(int32_t handle) {
  Sound* sound = SoundOf(handle);
  if (!sound) return -1;
  if (!Audible) return 0;
  SDL_LockMutex(VoiceLock);
  StopVoicesOf(SlotOf(sound));
  SDL_UnlockMutex(VoiceLock);
  return 0;
}

int IsSoundPlaying(int32_t handle) {
  Sound* sound = SoundOf(handle);
  if (!sound || !Audible) return 0;
  const int slot = SlotOf(sound);
  int playing = 0;
  SDL_LockMutex(VoiceLock);
  for (const Voice& voice : Voices) playing |= voice.sound == slot;
  SDL_UnlockMutex(VoiceLock);
  return playing;
}

int DeleteSoundHandle(int32_t handle, int) {
  Sound* sound = SoundOf(handle);
  if (!sound) return -1;
  const int slot = SlotOf(sound);
  SDL_LockMutex(VoiceLock);
  StopVoicesOf(slot);
  SDL_UnlockMutex(VoiceLock);
  if (sound->chunk) Mix_FreeChunk(sound->chunk);
  if (sound->stream >= 0) CloseStream(sound->stream);
  *sound = Sound{};
  SoundUses[slot] += 1;
  return 0;
}

int SetSoundVolume(int volume, int32_t handle) {
  Sound* sound = SoundOf(handle);
  if (!sound) return -1;
  SDL_LockMutex(VoiceLock);
  sound->gain = GainOfVolume(volume);
  SDL_UnlockMutex(VoiceLock);
  return 0;
}

int SetSoundLoopStart(int milliseconds, int32_t handle) {
  Sound* sound = SoundOf(handle);
  if (!sound) return -1;
  const int64_t frame = static_cast<int64_t>(milliseconds < 0 ? 0 : milliseconds) * MixRate / 1000;
  SDL_LockMutex(VoiceLock);
  sound->loopStart = frame < sound->frames ? static_cast<int>(frame) : 0;
  if (sound->stream >= 0) SetStreamLoopStart(sound->stream, sound->loopStart);
  SDL_UnlockMutex(VoiceLock);
  return 0;
}

constexpr SoundOperations PlatformSoundOps = {
    LoadSoundFile,     PlaySoundHandle, StopSoundHandle,   IsSoundPlaying,
    DeleteSoundHandle, SetSoundVolume,  SetSoundLoopStart,
};
SoundOperations SoundOps = PlatformSoundOps;
