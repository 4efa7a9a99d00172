// The main window's controls in stacking order, bottom first. Every control
// lies on the panel but the panel itself and the code box, which lie on the
// window. Places are inside the parent's client area; the panel sits at
// (-8, 0), so its children lie 8 pixels further left on screen than their
// places say.
#pragma once

#include "base/makers_site.h"
#include "base/version.h"
#include "platform/control_table.h"

namespace quillo::main_window {

using platform::ControlRow;
using platform::Font;
using platform::kBrandBlue;
using platform::kLightBlue;
using platform::kWhite;

inline constexpr int kWidth = 790;
inline constexpr int kHeight = 679;
inline constexpr auto kWindowTitle = "Quillo - Tessaly";

// clang-format off
inline constexpr ControlRow kPanel{"图片框2", "面板", -8, 0, 800, 680,
    {.fill = kBrandBlue}};
inline constexpr ControlRow kTitle{"透明标签2", "标题", 14, 14, 338, 24,
    {.text = kTitleText.view(), .textColour = kWhite, .font = Font::Title}};
inline constexpr ControlRow kFeedback{"反馈", "反馈", 695, 13, 24, 24,
    {.images = {":/images/feedback.png", ":/images/feedback_hover.png", ""},
     .tooltip = "反馈"}};
inline constexpr ControlRow kSeparator{"图片框4", "分隔线", 724, 18, 1, 14,
    {.fill = kLightBlue}};
inline constexpr ControlRow kMinimize{"最小化", "最小化", 733, 13, 24, 24,
    {.images = {":/images/minimize.png", ":/images/minimize_hover.png", ""},
     .tooltip = "最小化"}};
inline constexpr ControlRow kClose{"关闭", "关闭", 763, 13, 24, 24,
    {.images = {":/images/close.png", ":/images/close_hover.png", ":/images/close_pressed.png"},
     .tooltip = "关闭"}};
inline constexpr ControlRow kCatalogue{"高级选择夹1", "代码目录", 8, 56, 800, 392};
inline constexpr ControlRow kCodeBox{"TXT", "代码框", 0, 448, 790, 168};
inline constexpr ControlRow kVersionText{"透明标签1", "版本", 16, 633, 64, 16,
    {.text = "版本：" QUILLO_VERSION, .textColour = kWhite, .font = Font::Caption}};
inline constexpr ControlRow kSubmitCode{"超级按钮1", "提交更多代码，一起完善Quillo盒子", 280, 632, 200, 24,
    {.text = "提交更多代码，一起完善Quillo盒子", .fill = kBrandBlue, .textColour = {255, 0, 0}}};
inline constexpr ControlRow kJoinUs{"超级链接框1", "加入我们", 716, 633, 60, 16,
    {.text = "加入我们", .font = Font::Caption, .address = kChatGroupInvitation.view()}};
// clang-format on

} // namespace quillo::main_window
