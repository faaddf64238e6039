#pragma once

#include <span>

class LangTable;
class QWidget;

// Puts texts of the language table on controls: a form's Set_Lang lists its
// controls with their entries (named in core/lang/Texts.h) and hands the list over.
//
//     const Labels::Label labels[] = {
//         {this, Text::OpenConf::Caption},
//         {Btn_OK, Text::OpenConf::Ok, Text::OpenConf::OkHint},
//         {ListBox1, Labels::None, Text::OpenConf::ListHint},
//     };
//     Labels::set(m_state.Lang_Table, labels);
namespace Labels {

// No entry: that text of the control is left alone.
inline constexpr int None = -1;

// A control with the entry of its caption and the entry of its hint.
struct Label
{
    QWidget *control;
    int caption;
    int hint = None;
};

// Sets the caption and the hint (tool tip) of a control. The caption is the text of
// a label or a button, the title of a group box, the tab text of a tab page, or the
// title of a window.
void set(const LangTable &texts, QWidget *control, int caption, int hint = None);

void set(const LangTable &texts, std::span<const Label> labels);

} // namespace Labels
