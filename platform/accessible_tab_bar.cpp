/*
 * Replaces Qt's accessibility for tab bars with a factory that wraps each QTabBar in an
 * AccessibleTabBar. That list makes an AccessiblePageTab for a tab index the first time a screen
 * reader asks for it, registers it with QAccessible and keeps its id by index. Each tab reads its
 * name, tooltip, state and place from the bar on every call instead of storing them, and pressing
 * it selects that index.
 */
#include "platform/accessible_tab_bar.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTabBar>

namespace quillo::platform {

namespace {

QString caption(const QTabBar &bar, int index)
{
    // An explicit accessible name wins; otherwise the shown text without its '&' mnemonic markers,
    // so "&File" is read as "File".
    QString text = bar.accessibleTabName(index);
    if (text.isEmpty()) {
        text = bar.tabText(index);
        text.remove(QLatin1Char('&'));
    }
    return text;
}

// One tab, known only by its bar and index: it has no QObject of its own, so it stores nothing of
// the tab and asks the bar afresh on every call.
class AccessiblePageTab : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    AccessiblePageTab(QTabBar *bar, int index)
        : m_bar(bar)
        , m_index(index)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered, for the press action below.
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    // False once the bar is destroyed, as the QPointer then turns null, or once tabs are removed
    // so that this index lies past the end.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = !m_bar->isVisible();
        state.disabled = !m_bar->isTabEnabled(m_index);
        state.focusable = m_bar->focusPolicy() != Qt::NoFocus;
        state.selectable = true;
        state.selected = m_index == m_bar->currentIndex();
        // Focused only when the bar itself holds the focus, not merely because this tab is the
        // current one.
        state.focused = state.selected && m_bar->hasFocus();
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect tab = m_bar->tabRect(m_index);
        // tabRect is in the bar's own coordinates; the rectangle is reported in screen
        // coordinates, which childAt also tests against.
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }

    QString text(QAccessible::Text which) const override
    {
        if (!isValid())
            return QString();
        switch (which) {
        case QAccessible::Name:
            return caption(*m_bar, m_index);
        case QAccessible::Description:
            return m_bar->tabToolTip(m_index);
        default:
            return QString();
        }
    }

    void setText(QAccessible::Text, const QString &) override {}
    QAccessibleInterface *parent() const override
    {
        // Found through QAccessible's lookup, so the parent is the AccessibleTabBar that made this
        // tab; indexOfChild compares against it.
        return QAccessible::queryAccessibleInterface(m_bar.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        // Pressing a tab makes it the current one, as a click would.
        if (isValid() && action == pressAction())
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    int index() const { return m_index; }

private:
    const QPointer<QTabBar> m_bar;
    const int m_index;
};

class AccessibleTabBar : public QAccessibleWidget
{
public:
    explicit AccessibleTabBar(QTabBar *bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    {
    }

    ~AccessibleTabBar() override
    {
        // Each tab interface child() made was registered with QAccessible, so it is removed by its
        // id together with the list.
        for (QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // value() gives 0 for an index not asked for yet, so a tab is made on first request and
        // afterwards found by its id.
        if (const QAccessible::Id id = m_tabs.value(index))
            return QAccessible::accessibleInterface(id);
        auto *const tab = new AccessiblePageTab(bar(), index);
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }

    int childCount() const override { return bar()->count(); }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Role and parent are checked before the cast, so only a page tab this list made is read
        // as an AccessiblePageTab.
        if (!child || child->role() != QAccessible::PageTab || child->parent() != this)
            return -1;
        return static_cast<const AccessiblePageTab *>(child)->index();
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            // Hit test in screen coordinates; it makes interfaces for every tab up to the one hit.
            if (child(i)->rect().contains(x, y))
                return child(i);
        }
        return nullptr;
    }

    QString text(QAccessible::Text which) const override
    {
        // The list is named after its current tab; with no current tab, as in an empty bar, the
        // index is -1 and Qt's default text is used.
        if (which == QAccessible::Name && bar()->currentIndex() >= 0)
            return caption(*bar(), bar()->currentIndex());
        return QAccessibleWidget::text(which);
    }

private:
    QTabBar *bar() const { return static_cast<QTabBar *>(widget()); }

    mutable QHash<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface *accessibleTabBar(const QString &className, QObject *object)
{
    // Returning nullptr for any other class leaves it to Qt's own interfaces.
    if (className == QLatin1String("QTabBar") && object && object->isWidgetType())
        return new AccessibleTabBar(static_cast<QTabBar *>(object));
    return nullptr;
}

} // namespace

void installAccessibleTabBar()
{
    // The lambda runs only on the first call, so the factory is never installed twice however
    // often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleTabBar);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace quillo::platform
