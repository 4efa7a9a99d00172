// The borderless main window: the blue panel with its own title bar, the
// catalogue, the code box and the footer. It is built hidden, with its
// tooltips, and shown once the start-up has checked the version.
#pragma once

#include "platform/url_opener.h"

#include <QWidget>

class QLabel;

namespace quillo {

class CatalogueView;
class CodeBox;
class SearchPopup;
struct EntryMatch;
namespace platform {
class FlatColourButton;
class HyperlinkLabel;
class ImageButton;
class TooltipService;
} // namespace platform

class MainWindow : public QWidget
{
    Q_OBJECT

public:
    MainWindow(platform::OpenUrl openUrl, platform::OpenUrlLater fallbackOpenUrl);

    void showCentred();

    CodeBox *codeBox() const { return m_codeBox; }
    CatalogueView *catalogue() const { return m_catalogue; }
    platform::TooltipService *tooltips() const { return m_tooltips; }
    // Made by the first Ctrl+F; nullptr until then.
    SearchPopup *search() const { return m_search; }
    void openSearch();

private:
    void openProductPage();
    void pick(const EntryMatch &match);

    const platform::OpenUrl m_openUrl;
    platform::TooltipService *const m_tooltips;
    // Made in the order declared, which is the stacking order, bottom first.
    QWidget *const m_panel;
    QLabel *const m_title;
    platform::ImageButton *const m_feedback;
    QWidget *const m_separator;
    platform::ImageButton *const m_minimize;
    platform::ImageButton *const m_close;
    CatalogueView *const m_catalogue;
    CodeBox *const m_codeBox;
    QLabel *const m_versionText;
    platform::FlatColourButton *const m_submitCode;
    platform::HyperlinkLabel *const m_joinUs;
    SearchPopup *m_search = nullptr;
};

} // namespace quillo
