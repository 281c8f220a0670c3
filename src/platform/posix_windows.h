// The few POSIX calls the game's own files use, for Windows builds
// (mingw-w64), where the C library lacks or differs in them. The Windows
// build includes this ahead of every source file; nothing includes it by
// name.
#pragma once
#ifdef _WIN32

#include <dirent.h>
#include <direct.h>
#include <io.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

extern "C" __declspec(dllimport) int __stdcall MoveFileExA(const char* from, const char* to,
                                                           unsigned long flags);

// Folders have no modes on Windows.
inline int PosixMkdir(const char* path, int) { return _mkdir(path); }
#define mkdir(path, mode) PosixMkdir(path, mode)

inline int fsync(int descriptor) { return _commit(descriptor); }

// A folder's entries are named from the folder: its "descriptor" is the
// open folder itself (mingw keeps its name, with "\*" after it).
#define AT_SYMLINK_NOFOLLOW 0x100
inline DIR* dirfd(DIR* dir) { return dir; }
inline std::string PosixEntryPath(DIR* dir, const char* name) {
  std::string folder = dir->dd_name;
  if (!folder.empty() && folder.back() == '*') folder.pop_back();
  return folder + name;
}
inline int fstatat(DIR* dir, const char* name, struct stat* info, int) {
  return stat(PosixEntryPath(dir, name).c_str(), info);
}
inline int unlinkat(DIR* dir, const char* name, int) {
  return _unlink(PosixEntryPath(dir, name).c_str());
}

// rename() on Windows will not replace a file that is there.
inline int PosixRename(const char* from, const char* to) {
  constexpr unsigned long ReplaceExisting = 1;
  return MoveFileExA(from, to, ReplaceExisting) ? 0 : (errno = EACCES, -1);
}
namespace std {
using ::PosixRename;
}
#define rename PosixRename

#endif
