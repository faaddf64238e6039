#pragma once

// Names for the entries of the language table that the code uses. The numbers are
// fixed: language files address entries by number, so an entry never moves. The
// table is divided into blocks of 100, one per form or topic; each block has its
// own namespace here, in the order of the table. A new text takes a free entry of
// its form's block and gets its name here before any code uses it.
//
//     state.tr(Text::NewProject::NameNotValid)
namespace Text {

// The parameter file (ParGen.xml) when it cannot be read.
namespace ParameterFile {
inline constexpr int NotBeginningWithRoot = 1050; // %1 the file, %2 what it begins with (1051-1054)
inline constexpr int Declaration = 1051;
inline constexpr int Comment = 1052;
inline constexpr int ProcessingInstruction = 1053;
inline constexpr int DocumentType = 1054;
} // namespace ParameterFile

} // namespace Text
