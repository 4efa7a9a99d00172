// The tab control that holds the catalogue: three headers over a white page
// area, and the seven group boxes with their entries' radio buttons as its
// own children, shown page by page. A click on an entry either hands its
// text to snippetChosen() or opens its address; pick() does the same for a
// search. Ctrl+Tab and Ctrl+PageDown
// turn to the next page anywhere in the window, Ctrl+Shift+Tab and
// Ctrl+PageUp to the previous one, round the end as tab widgets do.
#pragma once

#include "catalogue/catalogue.h"
#include "platform/url_opener.h"

#include <QWidget>

class QAbstractButton;
class QGroupBox;
class QTabBar;

namespace quillo {

class CatalogueView : public QWidget
{
    Q_OBJECT

public:
    CatalogueView(platform::OpenUrl openUrl, QWidget *parent);

    QTabBar *tabBar() const { return m_tabBar; }
    int currentPage() const; // 1 to 3

    // Does what a click on the entry's radio button does, from anywhere: its
    // page comes up, the button is checked and takes the focus, and its
    // handler runs.
    void pick(int number);

    // Entry N's radio button, or nullptr for a number outside the catalogue.
    QAbstractButton *entryButton(int number) const;

Q_SIGNALS:
    void snippetChosen(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showPage(int index);
    void addPageKeys();
    void turnPage(int step);
    void activate(const SnippetEntry &entry);

    const platform::OpenUrl m_openUrl;
    QTabBar *const m_tabBar;
    struct PageGroup {
        QGroupBox *box;
        int page;
    };
    QList<PageGroup> m_groups;
    QList<QAbstractButton *> m_entries; // entry N at N - 1
};

} // namespace quillo
