// The borderless main window: the blue panel with its own title bar, the
// catalogue, the code box and the footer. It is built hidden, with its
// tooltips, and shown once the start-up has checked the version.
#pragma once

#include "platform/url_opener.h"

#include <QWidget>

namespace quillo {

class CatalogueView;
class CodeBox;
namespace platform {
class TooltipService;
}

class MainWindow : public QWidget
{
    Q_OBJECT

public:
    MainWindow(platform::OpenUrl openUrl, platform::OpenUrl fallbackOpenUrl);

    void showCentred();

    CodeBox *codeBox() const { return m_codeBox; }
    CatalogueView *catalogue() const { return m_catalogue; }
    platform::TooltipService *tooltips() const { return m_tooltips; }

private:
    QWidget *makeOwnControl(std::string_view name, QWidget *parent);
    void openProductPage();

    const platform::OpenUrl m_openUrl;
    platform::TooltipService *const m_tooltips;
    CatalogueView *m_catalogue = nullptr;
    CodeBox *m_codeBox = nullptr;
};

} // namespace quillo
