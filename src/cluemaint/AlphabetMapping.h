#pragma once
// Alphabet mapping files (.kzm): which characters a new clue database keeps in answer letters and
// which letter each stands for. Every line is "X=" (X is dropped) or "X=Y" (X stands for Y);
// mappings follow chains, and a cycle leaves its members as they are.
#include <cstddef>
#include <istream>
#include <string>

// Lines are read in pieces of at most this many characters, each piece counting as a line.
inline constexpr std::size_t kMappingPieceLength = 79;

// Why a file gave no table.
enum class MappingFault { None, Unreadable, LostCharacter, MalformedLine };
// What is wrong, as the message naming the failing line goes on.
const char* MappingFaultText(MappingFault fault);

// Reads the file (Windows-1252, or UTF-8 or UTF-16 converted to it) into the first tableSize
// entries of the table; lineNumber is the number of lines read (the failing line's on an error,
// also a line holding a character that 1252 cannot hold; 0 when the file cannot be opened), and
// fault, when given, says what went wrong.
bool ReadAlphabetMapping(const std::string& path, unsigned char* table, std::size_t tableSize, int& lineNumber,
                         MappingFault* fault = nullptr);
// The same from a stream.
bool ReadAlphabetMapping(std::istream& in, unsigned char* table, std::size_t tableSize, int& lineNumber);

// The mapping file the program folder ships, which a new clue database is made with unless the
// user chose another.
std::string ShippedAlphabetMapping();
