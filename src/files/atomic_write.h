// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a file so that the old content survives any failure: a temporary file
// beside the target, renamed over it only once every byte is on disk.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "files/file_error.h"
#include "model/result.h"

namespace zil {

// Written, or why not.
using WriteResult = Result<void, FileError>;

// What the save respects of the file that is there:
// - an existing target the user may not write to, or one that is not a
//   regular file (folder, FIFO, device, dangling or looping symbolic link),
//   is never replaced: the write fails;
// - through a symbolic link the regular file it names is replaced;
// - the replacement keeps the old file's permission bits and ACL, its owner
//   and group where the process may set them, and its extended attributes;
//   a new file gets 0666 less the umask;
// - a file with more than one hard link is written in place once the new
//   bytes are complete in the temporary file, so that every name sees them.
//   That write is not atomic: a reader may see it half done, and a crash
//   during it leaves a mixed file (the temporary file beside it then still
//   holds the complete new bytes). A failed write puts the old bytes back;
//   where even that fails, the temporary file with the new bytes stays too.
// The temporary file is named .zil_punktla-HHHHHHHH-RRRRRR (H: hash of the
// target's name, R: random); the next save of the same file removes such
// files that no running save holds. On failure the temporary file is removed.
// A failed flush of the folder after the rename fails the write, although
// the new file is in place by then.
// Batch is for writing many files in a row (zil_convert): no fsync of the
// file and its folder, the caller flushes once at the end (syncfs); no
// search of the folder for stale temporary files, which over a folder of
// thousands of files would cost a listing per file; and a new file is
// written unnamed (O_TMPFILE) and then linked under its name where the file
// system can. Each file still appears whole or not at all, and a write that
// the file system reports only on close (a network file system's) fails it.
// BatchNew is Batch for a file that must not exist yet: it appears only
// under a name nothing holds (linkat, renameat2 with RENAME_NOREPLACE, or a
// link and an unlink), so that a name taken meanwhile, by another program
// too, is never replaced: the write fails with EEXIST.
// Cache is for files that are a cache entry (a file manager's thumbnail):
// the name gets the new file whatever it held before: the target is never
// opened, so a FIFO there cannot block; a symbolic link or a device under
// the name is replaced, never written through; nothing is taken over from
// the old file and nothing is flushed. The file is written unnamed
// (O_TMPFILE) and linked under the name once complete, or, where a file is
// there already, under a temporary name renamed over it at once; a process
// killed at any point leaves at most that temporary file, which the next
// write of the same target removes (as it removes one of a file system
// without O_TMPFILE, where a named temporary file is written).
enum class WriteMode { Single, Batch, BatchNew, Cache };

WriteResult writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                WriteMode mode = WriteMode::Single);

// The prefix of every temporary file a save leaves while it runs, and the
// longer one of the temporary files of a target named targetName (its last
// path component); six random characters follow it.
inline constexpr std::string_view kTempFilePrefix = ".zil_punktla-";
std::string tempFilePrefix(std::string_view targetName);

// Removes from folder the temporary files of any target that no running save
// holds: what a batch killed part-way left (a batch does not look for them
// file by file).
void removeStaleTempFilesIn(const std::string& folder);

// True when an ordinary file (not a folder) exists at path. Hidden (dot)
// files count too, so that saving over one still asks first.
bool regularFileExists(const std::string& path);

}  // namespace zil
