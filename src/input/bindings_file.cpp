// The key configuration kept between runs: one small text file under the
// user's configuration folder, one "name=bit" line per pending binding.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "input/input.h"

namespace {

const char GameFolder[] = "milfent";
const char FileName[] = "bindings.txt";
constexpr int32_t LineSize = 256;
// The file is five short lines: a link to /dev/zero or to some huge file
// would otherwise be read for ever.
constexpr int32_t FileLimit = 4096;
// The pad bits the key configuration can give; 0 to 3 are the d-pad, and
// attack on one of them moves and confirms menus in one press.
constexpr int32_t FirstBindableBit = 4;

// In PendingBindings order.
constexpr const char* BindingNames[PendingCount] = {"jump", "attack", "special", "pause", "spare"};

int32_t RememberedBits[PendingCount];
bool RememberedKnown;  // the file (or this run) gave bindings
bool RememberedAsked;  // the file has been read once
bool Replaying;        // the bindings came from a record: the file is not used

char* Trim(char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  char* end = text + std::strlen(text);
  while (end > text && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n')) --end;
  *end = '\0';
  return text;
}

// One "name=bit" line into bits; false when it is anything else.
bool ReadBindingLine(char* line, int32_t bits[PendingCount], bool seen[PendingCount]) {
  char* equals = std::strchr(line, '=');
  if (!equals) return false;
  *equals = '\0';
  const char* name = Trim(line);
  const char* value = Trim(equals + 1);
  char* end = nullptr;
  const long bit = std::strtol(value, &end, 10);
  if (*value == '\0' || *end != '\0' || bit < FirstBindableBit || bit >= PadBitCount) return false;
  for (int32_t i = 0; i < PendingCount; ++i) {
    if (std::strcmp(name, BindingNames[i]) != 0) continue;
    if (seen[i]) return false;
    seen[i] = true;
    bits[i] = static_cast<int32_t>(bit);
    return true;
  }
  return false;
}

// Makes every missing folder on the way to the file.
bool MakeFoldersFor(const char* path) {
  char folder[BindingsPathSize];
  std::snprintf(folder, sizeof folder, "%s", path);
  for (char* slash = std::strchr(folder + 1, '/'); slash; slash = std::strchr(slash + 1, '/')) {
    *slash = '\0';
    if (mkdir(folder, 0700) != 0 && errno != EEXIST) return false;
    *slash = '/';
  }
  return true;
}

// A temporary file this old is no save in progress (another game's save
// takes milliseconds): one killed before its rename left it behind.
constexpr time_t StaleSeconds = 60;

// Removes the stale temporary files mkstemp made beside the file.
void RemoveStaleTemporaries(const char* path) {
  char folder[BindingsPathSize];
  std::snprintf(folder, sizeof folder, "%s", path);
  char* slash = std::strrchr(folder, '/');
  if (!slash) return;
  *slash = '\0';
  const char* name = slash + 1;
  const size_t length = std::strlen(name);
  DIR* dir = opendir(folder[0] ? folder : "/");
  if (!dir) return;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    const char* other = entry->d_name;
    if (std::strncmp(other, name, length) != 0 || other[length] != '.' ||
        std::strlen(other) != length + 7) {
      continue;
    }
    bool mine = true;
    for (const char* c = other + length + 1; *c; ++c) {
      mine = mine && std::isalnum(static_cast<unsigned char>(*c));
    }
    struct stat info;
    if (mine && fstatat(dirfd(dir), other, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && now - info.st_mtime >= StaleSeconds) {
      unlinkat(dirfd(dir), other, 0);
    }
  }
  closedir(dir);
}

// Reads the file once; a damaged one is reported then.
void LoadRememberedBindings() {
  if (RememberedAsked) return;
  RememberedAsked = true;
  char path[BindingsPathSize];
  if (!BindingsFilePath(path, sizeof path)) return;
  const BindingsFileResult result = ReadBindingsFile(path, RememberedBits);
  RememberedKnown = result == BindingsRead;
  if (result == BindingsDamaged) {
    std::fprintf(stderr, "game: %s cannot be read as key bindings; using the default keys\n", path);
  }
}

}  // namespace

bool BindingsFilePath(char* path, int32_t size) {
  path[0] = '\0';
  // A relative XDG_CONFIG_HOME is to be ignored.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  int length = -1;
  if (config && config[0] == '/') {
    length = std::snprintf(path, size, "%s/%s/%s", config, GameFolder, FileName);
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') {
      errno = ENOENT;
      return false;
    }
    length = std::snprintf(path, size, "%s/.config/%s/%s", home, GameFolder, FileName);
  }
  if (length < 0 || length >= size) {
    path[0] = '\0';
    errno = ENAMETOOLONG;
    return false;
  }
  return true;
}

BindingsFileResult ReadBindingsFile(const char* path, int32_t bits[PendingCount]) {
  FILE* file = std::fopen(path, "rb");
  if (!file) return errno == ENOENT ? BindingsMissing : BindingsDamaged;
  char text[FileLimit + 1];
  const size_t size = std::fread(text, 1, sizeof text, file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || size > FileLimit || std::memchr(text, '\0', size)) return BindingsDamaged;
  text[size] = '\0';
  int32_t read[PendingCount] = {};
  bool seen[PendingCount] = {};
  for (char* line = text; *line;) {
    char* next = std::strchr(line, '\n');
    if (next) *next++ = '\0';
    // Longer than any line this file ever holds.
    if (std::strlen(line) >= LineSize - 1) return BindingsDamaged;
    char* trimmed = Trim(line);
    if (*trimmed != '\0' && *trimmed != '#' && !ReadBindingLine(trimmed, read, seen)) {
      return BindingsDamaged;
    }
    if (!next) break;
    line = next;
  }
  for (bool s : seen) {
    if (!s) return BindingsDamaged;
  }
  for (int32_t i = 0; i < PendingCount; ++i) bits[i] = read[i];
  return BindingsRead;
}

bool WriteBindingsFile(const char* path, const int32_t bits[PendingCount]) {
  if (!MakeFoldersFor(path)) return false;
  RemoveStaleTemporaries(path);
  char temporary[BindingsPathSize + 8];
  const int length = std::snprintf(temporary, sizeof temporary, "%s.XXXXXX", path);
  if (length < 0 || length >= static_cast<int>(sizeof temporary)) return false;
  const int descriptor = mkstemp(temporary);
  if (descriptor < 0) return false;
  FILE* file = fdopen(descriptor, "w");
  if (!file) {
    close(descriptor);
    unlink(temporary);
    return false;
  }
  bool written = std::fprintf(file, "# ミルフェント key bindings: name=pad bit (4..15; bit 4 is button 1)\n") > 0;
  for (int32_t i = 0; i < PendingCount; ++i) {
    written = written && std::fprintf(file, "%s=%d\n", BindingNames[i], bits[i]) > 0;
  }
  written = std::fflush(file) == 0 && written;
  written = fsync(descriptor) == 0 && written;
  written = std::fclose(file) == 0 && written;
  // The rename replaces the old file whole, so a crash never leaves half a file.
  if (!written || std::rename(temporary, path) != 0) {
    const int failure = errno;
    unlink(temporary);
    errno = failure;
    return false;
  }
  return true;
}

bool ReadBindingWords(const char* text, int32_t bits[PendingCount]) {
  char copy[LineSize];
  const int length = std::snprintf(copy, sizeof copy, "%s", text);
  if (length < 0 || length >= static_cast<int>(sizeof copy)) return false;
  int32_t read[PendingCount] = {};
  bool seen[PendingCount] = {};
  char* rest = copy;
  while (char* word = strtok_r(rest, " \t", &rest)) {
    if (!ReadBindingLine(word, read, seen)) return false;
  }
  for (bool s : seen) {
    if (!s) return false;
  }
  for (int32_t i = 0; i < PendingCount; ++i) bits[i] = read[i];
  return true;
}

void FormatBindingWords(char* text, int32_t size, const int32_t bits[PendingCount]) {
  int used = 0;
  text[0] = '\0';
  for (int32_t i = 0; i < PendingCount && used >= 0 && used < size; ++i) {
    used += std::snprintf(text + used, size - used, i == 0 ? "%s=%d" : " %s=%d", BindingNames[i],
                          static_cast<int>(bits[i]));
  }
}

void ApplyRememberedBindings() {
  LoadRememberedBindings();
  if (!RememberedKnown) return;
  for (int32_t i = 0; i < PendingCount; ++i) PendingBindings[i] = RememberedBits[i];
  ApplyPendingBindings();
}

void StartingBindings(int32_t bits[PendingCount]) {
  LoadRememberedBindings();
  if (RememberedKnown) {
    for (int32_t i = 0; i < PendingCount; ++i) bits[i] = RememberedBits[i];
    return;
  }
  // The defaults, leaving the bindings in play as they are.
  int32_t pending[PendingCount], actions[ActionCount];
  std::memcpy(pending, PendingBindings, sizeof pending);
  std::memcpy(actions, ActionBindings, sizeof actions);
  SetDefaultBindings();
  for (int32_t i = 0; i < PendingCount; ++i) bits[i] = PendingBindings[i];
  std::memcpy(PendingBindings, pending, sizeof pending);
  std::memcpy(ActionBindings, actions, sizeof actions);
}

void UseReplayBindings(const int32_t bits[PendingCount]) {
  for (int32_t i = 0; i < PendingCount; ++i) RememberedBits[i] = bits[i];
  RememberedKnown = true;
  RememberedAsked = true;
  Replaying = true;
}

void RememberBindings() {
  for (int32_t i = 0; i < PendingCount; ++i) RememberedBits[i] = PendingBindings[i];
  RememberedKnown = true;
  RememberedAsked = true;
  // A replay leaves the player's own file alone.
  if (Replaying) return;
  char path[BindingsPathSize];
  if (!BindingsFilePath(path, sizeof path)) {
    std::fprintf(stderr, "game: %s; the key bindings are not saved\n",
                 errno == ENAMETOOLONG ? "the configuration path is too long"
                                       : "no configuration folder (HOME is not set)");
  } else if (!WriteBindingsFile(path, RememberedBits)) {
    std::fprintf(stderr, "game: could not save the key bindings to %s: %s\n", path, std::strerror(errno));
  }
}
