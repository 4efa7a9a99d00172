// The search over the main window's content: a field and, below it, the
// entries it finds, laid over the catalogue without moving any control.
// Each keystroke filters the whole catalogue; each row marks what matched.
// Up and Down move through the matches, Enter or a click picks one, Esc
// closes the search and gives the focus back to where it was. Leaving it for
// another control closes it too.
#pragma once

#include "catalogue/catalogue_search.h"
#include "catalogue/code_box.h"

#include <QColor>
#include <QFrame>
#include <QPointer>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

namespace quillo {

// The search's colours. Every text reaches 4.5:1 against its background
// (WCAG AA), on the plain row and on the selected one.
struct SearchColours {
    QColor background;    // the rows, the field and the popup
    QColor text;          // caption and group box
    QColor quiet;         // the code line, the "no match" text, the placeholder
    QColor selection;     // the selected row
    QColor selectedText;  // caption and group box on it
    QColor selectedQuiet; // the code line on it
    // What matched is drawn bold in markText on markBackground, on either row.
    QColor markBackground;
    QColor markText;
};
inline constexpr SearchColours kSearchColours{
    {255, 255, 255}, {0, 0, 0},       {64, 64, 64}, {0, 90, 156},
    {255, 255, 255}, {240, 248, 255}, kFoundMark,   {0, 0, 0},
};

class SearchPopup : public QFrame
{
    Q_OBJECT

public:
    // window: the main window the popup lies over.
    explicit SearchPopup(QWidget *window);

    // Shows the popup with the field's text selected and the focus in it.
    void open();
    // Hides it and gives the focus back to the control that had it.
    void dismiss();

    QLineEdit *field() const { return m_field; }
    QListWidget *matchList() const { return m_list; }
    QLabel *nothingFound() const { return m_nothing; }

Q_SIGNALS:
    // The popup has closed; the receiver does what a click on the entry does.
    void picked(const quillo::EntryMatch &match);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filter(const QString &text);
    void pick(int row);
    void fit();

    const CatalogueSearch m_search;
    QLineEdit *const m_field;
    QListWidget *const m_list;
    QLabel *const m_nothing;
    std::vector<EntryMatch> m_found;
    QPointer<QWidget> m_focusBefore;
};

} // namespace quillo
