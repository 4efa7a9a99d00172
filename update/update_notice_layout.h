// The update notice's controls in stacking order, bottom first. The panel
// lies on the notice's client area and every other control on the panel.
// Places are inside the parent's client area; the panel sits at (-1, -1) and
// overhangs the client area, which clips its right and bottom edges.
#pragma once

#include "platform/control_table.h"

#include <array>

namespace quillo::update_notice {

using platform::ControlRow;
using platform::Font;
using platform::kBrandBlue;
using platform::kLightBlue;
using platform::kWhite;

// Outer size, the raised dialog frame included.
inline constexpr int kWidth = 380;
inline constexpr int kHeight = 250;
// Two raised lines and one line of the dialog face.
inline constexpr int kFrame = 3;

inline constexpr std::array kHeaderGradient{kBrandBlue, kBrandBlue, kLightBlue};

// clang-format off
inline constexpr ControlRow kPanel{"图片框1", "面板", -1, -1, 378, 248,
    {.fill = kWhite}};
inline constexpr ControlRow kDivider{"图片框2", "分隔线", 0, 31, 340, 1,
    {.fill = {233, 233, 233}}};
inline constexpr ControlRow kHeader{"标签1", "标题", 0, 0, 60, 32,
    {.text = "更新", .textColour = kWhite, .font = Font::Caption, .gradient = kHeaderGradient}};
inline constexpr ControlRow kClose{"关闭", "关闭", 347, 6, 24, 24,
    {.images = {":/images/notice_close.png", ":/images/notice_close_hover.png",
                ":/images/notice_close_pressed.png"}}};
inline constexpr ControlRow kMessage{"标签2", "消息", 89, 89, 192, 64,
    {.text = "Quillo盒子有新版本啦！", .fill = kWhite, .textColour = {255, 0, 0}, .centred = true}};
inline constexpr ControlRow kUpdate{"按钮1", "点击更新", 129, 177, 120, 32,
    {.text = "点击更新"}};
// clang-format on

} // namespace quillo::update_notice
