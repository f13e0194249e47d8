// DOS file names on a POSIX host: the characters DOS accepts, its case rules, wildcard matching
// on the name and extension parts, and the host name a DOS name gets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvan {

// True when DOS accepts the byte in a file name; the wildcards '*' and '?' are not name
// characters.
bool DosNameChar(unsigned char c) noexcept;
// One path component: not empty, name characters only, or '*' and '?' too with `wildcards`.
bool ValidDosComponent(std::string_view name, bool wildcards) noexcept;
bool HasWildcards(std::string_view name) noexcept;

std::string DosUpper(std::string_view text);
std::string DosLower(std::string_view text);

// The path with its last component's extension replaced by `extension` (".BAK"), or given
// one when it has none.
std::string WithExtension(std::string_view path, std::string_view extension);

// Matches an upper-case name against an upper-case mask as DOS does: the name part and the
// extension (after the last full stop) separately; '?' takes one character or none at the end
// of its part, '*' the rest of its part; a mask without a full stop matches only names without
// an extension ("*" finds README but not PROG.PAS). "." and ".." have no extension.
bool DosWildcardMatch(std::string_view mask, std::string_view name) noexcept;

// The DOS form of a host (UTF-8) name: code page 437, upper case. Nothing when DOS could not
// hold it (a character it refuses or one code page 437 lacks).
std::optional<std::string> DosNameOfHost(std::string_view hostName);
// The host name of a new file: the DOS name in lower case, as UTF-8.
std::string HostNameForNew(std::string_view dosName);
// The host name for `dosName` when it comes from the file `sourceHostName` (a backup or a
// rename): each part takes the case of the source's same part, so One.pas gives One.bak.
std::string HostNameLike(std::string_view dosName, std::string_view sourceHostName);

// The backup beside the host file `hostName`: its extension (after the last full stop that
// does not open the name) becomes BAK in the case of the extension, or one is added.
std::string HostBackupName(std::string_view hostName);

}  // namespace korvan
