#pragma once

// Names for the entries of the language table that the code uses. The numbers are
// fixed: language files address entries by number, so an entry never moves. The
// table is divided into blocks of 100, one per form or topic; each block has its
// own namespace here, in the order of the table. A new text takes a free entry of
// its form's block and gets its name here before any code uses it.
//
//     state.tr(Text::NewProject::NameNotValid)
namespace Text {

// Main window: the tool folder and the folders below it.
namespace ToolFolder {
// "%1" is the failure: the folder's path and the system's reason.
inline constexpr int CannotUse = 41;
inline constexpr int CannotCreateConfiguration = 42;
} // namespace ToolFolder

} // namespace Text
