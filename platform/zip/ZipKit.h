#pragma once
// The zip kit: an unzip side and a zip side, each driven by one command entry that takes a command
// block. Archives are in the PKZIP format; passwords use its traditional encryption.
//
// Name lists (lpszFilespec, lpszItemList) are blank-separated names or wildcards ("*", "?"), each
// in double quotes; an empty list stands for every member. Member names are matched without regard
// to case (ASCII letters), and "\" and "/" are the same folder separator. Without recursion a
// pattern is matched against the whole member name and a wildcard does not cross a separator; with
// recursion a pattern's folder part must match the member's leading folders and its last part the
// member's last name part at any depth below them. "*.*" matches every name.

#include <cstdint>

// Results of both command entries. The values are fixed: scripts receive them mapped to status codes.
enum ZipKitResult : int32_t {
    ZK_OK = 0,
    ZK_BAD_COMMAND = 2,       // unknown function, wrong block size or a required field missing
    ZK_ARCHIVE_NOT_FOUND = 3, // the archive cannot be opened
    ZK_BAD_ARCHIVE = 4,       // not a zip archive, truncated or damaged
    ZK_MEMBER_NOT_FOUND = 9,  // no member matches
    ZK_BAD_PASSWORD = 11,     // password missing, too long or wrong (or encrypted data damaged)
    ZK_CRC_ERROR = 12,        // the member's data does not match its check value
    ZK_BUFFER_TOO_SMALL = 25, // the caller's buffer cannot hold the member
    ZK_WRITE_ERROR = 28,      // a file or folder could not be written
    ZK_CANCELLED = 29,        // a status callback asked to stop
    ZK_BAD_NAME = 39,         // a name is longer than 259 characters or unsafe for a file path
    ZK_UNSUPPORTED = 40,      // compression method or size (4 GiB and above) not handled
    ZK_NO_MEMORY = 41,
    ZK_READ_ERROR = 42,       // a file to add could not be read
    ZK_FILE_NOT_FOUND = 44,   // a file named to add does not exist
    ZK_NO_MORE_ENTRIES = 45,  // functions 2 and 4 after the last entry
};

// Sizes the command blocks' size fields must state (fixed values, whatever the real layout is).
constexpr uint32_t UNZIPCMD_STRUCT_SIZE = 142;
constexpr uint32_t ZIPCMD_STRUCT_SIZE = 188;
constexpr uint32_t MEMACCESS_BLOCK_SIZE = 28;

// Longest stored name and longest password the kit takes (the record's name field adds the NUL).
constexpr uint32_t ZK_MAX_NAME = 259;
constexpr uint32_t ZK_MAX_PASSWORD = 65;

// Unzip functions.
enum : int32_t {
    UNZIP_COUNTALLZIPMEMBERS = 1, // returnCount = every entry
    UNZIP_GETNEXTZIPINFO = 2,     // next entry's record into zInfo (stored name as is)
    UNZIP_COUNTNAMEDZIPMEMBERS = 3, // returnCount = entries matching lpszFilespec
    UNZIP_GETNEXTNAMEDZIPINFO = 4,  // next matching entry's record into zInfo ("\" separators)
    UNZIP_EXTRACT = 8,            // matching members into lpszDestination
    UNZIP_FILETOMEM = 9,          // first matching member into lpBuffer (needs UNZIP_SUB_TO_MEMORY)
    UNZIP_MEMTOMEM = 10,          // inflate an image read through lpMemAccess
};
// Zip functions.
enum : int32_t {
    ZIP_ADD = 4, // add the files of lpszItemList
};

// wUnzipSubOptions: the target of function 9 is the caller's buffer.
constexpr uint16_t UNZIP_SUB_TO_MEMORY = 0x4000;
// wZipSubOptions: folder names are stored relative to each item's own folder instead of from the
// root of its path (drive letter and leading separators are never stored).
constexpr uint16_t ZIP_SUB_RELATIVE_FOLDERS = 0x0001;

// Entry record attribute bit of a folder.
constexpr uint32_t ZK_ATTR_FOLDER = 0x10;

// Status callback: item text, percentage (0 to 100), user data. A nonzero answer cancels.
// lpMajorStatus reports each member or file with the percentage of the whole run;
// lpMinorStatus reports the progress within the current one.
using ZK_STATUS_CALLBACK = int32_t (*)(const char* item, int32_t percent, void* userData);

// Message callback: a message type, then the message text, the member name, a result code, the
// member's position in the archive and the number of entries, and the user data. Function 8 sends
// ZK_MSG_NOTE for every member it skips or refuses, unless quietFlag is set. The answer is unused.
enum : int32_t { ZK_MSG_NOTE = 1 };
using ZK_MESSAGE_CALLBACK = int32_t (*)(int32_t type, const char* text, const char* item,
                                        int32_t code, uint32_t index, uint32_t count,
                                        void* userData);

// Entry record filled by functions 2 and 4.
struct ZIPENTRYINFO {
    uint32_t index;            // position in the archive's directory, from 0
    uint32_t uncompressedSize;
    uint32_t compressedSize;   // stored bytes, with the encryption header when encrypted
    uint32_t crc32;
    uint16_t method;           // 0 stored, 8 deflated
    uint16_t flags;            // general purpose bits as stored
    uint16_t dosDate;
    uint16_t dosTime;
    uint32_t attributes;       // DOS attributes; ZK_ATTR_FOLDER for folders
    int32_t encrypted;
    char szFileName[ZK_MAX_NAME + 1];
};

// Memory access for function 10. The kit asks for the image with MA_READ: `data` receives at most
// *count bytes from `position`; the callback sets *count to what it gave and *status to MA_MORE,
// or MA_END when the image ends with this read. The kit hands over output with MA_WRITE: *count
// bytes at `data` belong at `outputOffset`; the callback answers MA_MORE to go on, anything else
// refuses the output and ends the run with ZK_BUFFER_TOO_SMALL.
// The image is a 44-byte header ("P", "K", 1, 2; method 8 in bytes 10 and 11) followed by the
// deflated data, as a zlib stream or raw; bytes after the end of the stream are ignored.
enum : uint32_t { MA_READ = 0, MA_WRITE = 1 };
enum : uint32_t { MA_END = 0, MA_FAILED = 1, MA_MORE = 3 };
using ZK_MEMACCESS_CALLBACK = void (*)(uint32_t operation, uint8_t* data, uint32_t* count,
                                       uint32_t positionLow, uint32_t positionHigh,
                                       uint32_t outputOffset, void* userData, uint32_t* status);
struct MEMACCESSBLOCK {
    uint32_t blockSize; // MEMACCESS_BLOCK_SIZE
    ZK_MEMACCESS_CALLBACK lpAccess;
    void* lpUserData;
};

struct UNZIPCMDSTRUCT {
    uint32_t unzipStructSize; // UNZIPCMD_STRUCT_SIZE
    int32_t function;
    const char* lpszZIPFile;
    const char* lpszFilespec;
    const char* lpszDestination; // function 8
    ZIPENTRYINFO* zInfo;         // functions 2 and 4
    int32_t returnCount;         // functions 1 and 3
    int32_t quietFlag;           // no message callbacks
    int32_t recurseFlag;
    // Function 8 with an existing file: freshenFlag writes only files that exist and are older than
    // the member; updateFlag writes new files and replaces older ones; overWriteFlag alone replaces
    // any; with none of them existing files are kept.
    int32_t freshenFlag;
    int32_t updateFlag;
    int32_t overWriteFlag;
    int32_t noDirectoryNamesFlag; // function 8 writes every member into the destination itself
    int32_t decryptFlag;
    const char* lpszDecryptCode;  // NUL-terminated, at most ZK_MAX_PASSWORD bytes
    ZK_STATUS_CALLBACK lpMajorStatus;
    void* lpMajorUserData;
    ZK_STATUS_CALLBACK lpMinorStatus;
    void* lpMinorUserData;
    ZK_MESSAGE_CALLBACK lpMessageDisplay;
    void* lpMessageDisplayData;
    void* lpBuffer;               // function 9
    uint32_t bufferSize;
    uint16_t wUnzipSubOptions;
    MEMACCESSBLOCK* lpMemAccess;  // function 10
};

struct ZIPCMDSTRUCT {
    uint32_t zipStructSize; // ZIPCMD_STRUCT_SIZE
    int32_t function;
    const char* lpszZIPFile;      // created when missing; members of the same name are replaced
    const char* lpszItemList;     // files, folders or wildcards; a folder stands for its files
    int32_t compFactor;           // 0 (stored) to 9
    int32_t recurseFlag;          // wildcards and folders reach into sub-folders
    int32_t noDirectoryNamesFlag; // store file names without their folders
    int32_t noDirectoryEntriesFlag; // store no entries for the folders themselves
    uint16_t wZipSubOptions;
    int32_t encryptFlag;
    const char* lpszEncryptCode;  // NUL-terminated, 1 to ZK_MAX_PASSWORD bytes
    ZK_STATUS_CALLBACK lpMajorStatus;
    void* lpMajorUserData;
    ZK_STATUS_CALLBACK lpMinorStatus;
    void* lpMinorUserData;
};

// Unzip side. The kit keeps no process-wide state, so process attach and detach always succeed;
// thread attach sets up the calling thread's listing state (the command entry does so itself when
// needed) and thread detach drops it.
int32_t ZkUnzipProcessAttach(void* instance);
int32_t ZkUnzipThreadAttach();
int32_t ZkUnzipThreadDetach();
int32_t ZkUnzipProcessDetach();
int32_t ZkUnzip(UNZIPCMDSTRUCT* command);

// Zip side: no process or thread state; the attach calls always succeed.
int32_t ZkZipProcessAttach(void* instance);
int32_t ZkZipThreadAttach();
int32_t ZkZipThreadDetach();
int32_t ZkZipProcessDetach();
int32_t ZkZip(ZIPCMDSTRUCT* command);
