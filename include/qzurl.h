/// @file
/// Files on FTP servers. Wherever qzfile.h takes a path it takes a URL too, and ends up here.
///
/// **By copying.** What is opened for reading is first brought to a local temporary file as a whole; what is
/// written goes to a local temporary file and is sent as a whole on Commit. Copies go when their owners do.
///
/// **FTP sends everything in the clear**, user name and password included: whoever sees the traffic can read
/// them. Do not send over open networks what must stay secret, and give the account no other use.
///
/// **Blocking.** Every function here waits for the server, several of them over several connections one after
/// the other. As long as data moves a transfer may take as long as it needs; when nothing at all moves for 30
/// seconds, 60 at most, the attempt counts as failed; a listing, which the platform reads as a whole, gets
/// 120 seconds, 240 at most. The platform may give up earlier. There is no progress to watch and no way to
/// cancel: call from a thread that may wait.
///
/// **URLs** look like `ftp://user:password@host/directory/name.ext`; without a user the log-in is anonymous.
/// All use FTP on port 21, whatever scheme and port they name. After the scheme a "\" counts as "/". Nothing
/// is percent-decoded. URLs with control characters are refused, and so is, by all that asks a server, what
/// the system's ANSI code page lacks: the platform would send "?" for it, one name for many files.
///
/// **Lookups** (info, existence, deleting, sending, whether something is writable) search the server's
/// listing for `*.` and the name's extension: a name without an extension counts as missing, and so does what
/// the platform cannot read out of a listing, such as names with blanks. A listing that breaks off is a
/// failure, not a directory with fewer files.
///
/// **Threads.** Only Fio_DownloadToCacheFile, and what uses Fio_GetTempFileName (Fio_UrlOpenOut and
/// open_UrlStorage), are for one thread at a time.
#pragma once

#include "qzfile.h"

class IXStorage;

/// @return non-zero when the platform takes the path for a URL, which it does for every "scheme:" of two
///         letters and more, "fmem::" among them; 0 for null
QZR_API int Fio_PathIsURL(const wchar_t* path);

/// Takes a URL apart. A part that the URL lacks is empty.
/// @return 1; or 0, and nothing is changed, for null, for what is no URL and for what cannot be split
QZR_API int Fio_UrlCrack(const wchar_t* url, CXStringW& host, CXStringW& user, CXStringW& password,
                         CXStringW& path);

/// Brings a remote file to localPath, replacing what is there only when all of it has arrived.
/// @return non-zero, or 0 on any failure; localPath is then as it was
QZR_API int Fio_DownloadToFile(const wchar_t* url, const wchar_t* localPath);

/// Brings a remote file into the platform's internet cache.
/// @return the cache file's path, in a static buffer that the next call overwrites; null for null, for what
///         is no URL, and on any failure
QZR_API const wchar_t* Fio_DownloadToCacheFile(const wchar_t* url);

/// Sends a local file, creating the remote directory. It is sent beside the remote file under a temporary
/// name, compared in size and renamed: on failure the remote file is as it was. Only a server that takes no
/// such name or renames nothing gets it in place, and keeps what arrived of it when that breaks off.
/// @return non-zero, or 0 on any failure, also when the remote file is there and not writable
QZR_API int Fio_UrlPutFile(const wchar_t* url, const wchar_t* localPath);

QZR_API int Fio_UrlDeleteFile(const wchar_t* url); ///< @return non-zero, or 0 when it is missing or stays

/// Creates a remote directory with every missing parent; an existing one is left alone. Throws
/// CXFileException (QZOP_OPEN) with the URL.
QZR_API void Fio_UrlCreateDirectory(const wchar_t* url);

/// Looks a remote file up: low 32 bits of its size, and its time as the server lists it. Throws
/// CXFileException (QZOP_FILE_INFO): QZERR_NOT_FOUND for a missing file and a null info,
/// QZERR_OTHER when the server did not list the directory to its end.
QZR_API void Fio_UrlGetFileInfo(const wchar_t* url, FioFileInfo* info);

/// Finds out by writing an empty file into the directory and deleting it.
/// @return 1, or 0 when that fails
QZR_API int Fio_UrlIsWritableDir(const wchar_t* url);

/// @return 0 for null, for a name that cannot be sent or looked up and for a file that is listed as
///         read-only; else what Fio_UrlIsWritableDir answers for the directory of the URL, whether there is
///         such a file or not
QZR_API int Fio_UrlIsWritableFile(const wchar_t* url);

/// Brings a remote file to a temporary one and opens that as Fio_Open does; GetName answers its path. What is
/// written to it stays local, and the file is deleted with the object.
/// @param mode bits of QZFileMode; with QZFILE_WRITE and without QZFILE_KEEP the copy is emptied
/// @return the file with one reference; null when there is no memory for it. Throws CXFileException
///         (QZOP_OPEN) with the URL when the download fails.
QZR_API IXFile* Fio_UrlOpen(const wchar_t* url, int mode);

/// Opens a temporary file, empty also with QZFILE_KEEP, which Commit sends to the URL by Fio_UrlPutFile and
/// deletes. GetName answers its local path.
///
/// **Commit does not tell when the sending fails, and what was written is gone then.** To know, write a local
/// file and call Fio_UrlPutFile. A Commit that throws has sent nothing, and neither does another one after
/// it. Released without Commit the object sends nothing, and the temporary file stays, empty.
/// @return the file with one reference; null when there is no memory for it. Throws CXException QZERR_ACCESS
///         when the URL is not writable, and what Fio_OpenOut throws.
QZR_API IXOutFile* Fio_UrlOpenOut(const wchar_t* url, int mode);

/// Brings a remote compound file to a local copy and opens that as open_Storage does. GetName answers the
/// URL. Commit and the last Release change the copy alone: nothing is ever sent back. The copy is deleted
/// with the storage, provided that nothing inside it is still open.
/// @param localPath where the copy goes; null or empty takes a temporary file
/// @return the storage with one reference; null when there is no memory for it. Throws CXFileException
///         QZERR_NETWORK (QZOP_OPEN, no name) when the download fails, and what open_Storage throws.
QZR_API IXStorage* open_UrlStorage(const wchar_t* url, const wchar_t* localPath, int mode);
