/*
 * Installs, once, a factory through which Qt builds the accessible elements of song-pick widgets,
 * chosen by class name: song lists get a list element and the clickable widgets listed get a
 * button element. The list element makes one row element per index when first asked, registers it
 * with Qt and keeps its id; rowsChanged withdraws those ids and posts a reorder event, so no
 * element stands for a row that changed. A row element reads its name, place, state and actions
 * from the list's row at that index each time, through a guarded pointer to the list.
 */
#include "ui/screens/songpick/SongPickAccessibility.h"

#include "library/Song.h"
#include "ui/screens/songpick/AddSongButton.h"
#include "ui/screens/songpick/CatalogueResultRow.h"
#include "ui/screens/songpick/GenreTile.h"
#include "ui/screens/songpick/SidebarTabButton.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SymbolButton.h"
#include "ui/screens/songpick/TopSongTile.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include <mutex>

namespace vocalyte::SongPickAccessibility {

namespace {

class RowElement;

// The list's element; it hands out one row element per row, made when first asked for.
class ListElement : public QAccessibleWidget {
public:
    explicit ListElement(SongListView* list)
        : QAccessibleWidget(list, QAccessible::List) {}
    // Row elements are registered apart from the list's element, so they are withdrawn with it.
    ~ListElement() override { withdrawRows(); }

    SongListView* list() const { return static_cast<SongListView*>(widget()); }

    int childCount() const override { return list()->count(); }
    QAccessibleInterface* child(int index) const override;
    /// The current row while the list has the keyboard focus.
    QAccessibleInterface* focusChild() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    void withdrawRows() {
        for (const QAccessible::Id id : std::as_const(m_rows)) {
            QAccessible::deleteAccessibleInterface(id);
        }
        m_rows.clear();
    }

private:
    // Mutable because const child() fills it on first request.
    mutable QHash<int, QAccessible::Id> m_rows;
};

class RowElement : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowElement(SongListView* list, int index)
        : m_list(list)
        , m_index(index) {}

    // The guarded pointer reads null once the list is gone; the index may be past the end after
    // the list shrank.
    bool isValid() const override { return m_list && m_index < m_list->count(); }
    // No object of its own: Qt knows the element by the id it was registered under.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_list.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Button; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override {
        if (!isValid() || kind != QAccessible::Name) {
            return {};
        }
        return m_list->row(m_index).accessibilityLabel();
    }

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect local = m_list->rowRect(m_index);
        // Reported in screen coordinates, where assistive technology places elements.
        return {m_list->mapToGlobal(local.topLeft()), local.size()};
    }

    QAccessible::State state() const override {
        QAccessible::State current;
        current.focusable = true;
        // Focused only while the list has the keyboard focus and this is its current row.
        current.focused = isValid() && m_list->hasFocus() && m_list->currentIndex() == m_index;
        current.hotTracked = isValid() && m_list->hoveredIndex() == m_index;
        return current;
    }

    // The action interface is the only extra interface offered.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        if (!isValid()) {
            return {};
        }
        // The default press comes first, then the row's named actions: a row with two commands
        // yields three names.
        QStringList names{pressAction()};
        for (const SongRow::Command& command : m_list->row(m_index).accessibilityActions()) {
            names.append(command.title);
        }
        return names;
    }

    void doAction(const QString& name) override {
        if (!isValid()) {
            return;
        }
        // A copy, so the action may change the list under it.
        const SongRow row = m_list->row(m_index);
        if (name == pressAction()) {
            row.onPick();
            return;
        }
        // The first command with a matching title runs; an unknown name does nothing.
        for (const SongRow::Command& command : row.accessibilityActions()) {
            if (command.title == name) {
                command.action();
                return;
            }
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<SongListView> m_list;
    int m_index;
};

QAccessibleInterface* ListElement::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // An index already handed out returns the same registered element, so repeated calls agree.
    if (const auto found = m_rows.constFind(index); found != m_rows.cend()) {
        return QAccessible::accessibleInterface(*found);
    }
    auto* element = new RowElement(list(), index);
    // Registering gives Qt the element and an id, which withdrawRows later deletes.
    m_rows.insert(index, QAccessible::registerAccessibleInterface(element));
    return element;
}

QAccessibleInterface* ListElement::focusChild() const {
    return list()->hasFocus() ? child(list()->currentIndex()) : nullptr;
}

int ListElement::indexOfChild(const QAccessibleInterface* child) const {
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        // Searches only the rows handed out; any other element gives −1.
        if (QAccessible::accessibleInterface(it.value()) == child) {
            return it.key();
        }
    }
    return -1;
}

QAccessibleInterface* ListElement::childAt(int x, int y) const {
    // Qt passes screen coordinates; they are mapped into the list before the row lookup.
    const std::optional<int> index = list()->indexAt(list()->mapFromGlobal(QPoint(x, y)));
    return index ? child(*index) : nullptr;
}

// A painted control that a click works: its default action clicks it.
class ButtonElement : public QAccessibleWidget {
public:
    ButtonElement(ClickableWidget* button, QAccessible::Role role)
        : QAccessibleWidget(button, role) {}

    QAccessible::State state() const override {
        QAccessible::State current = QAccessibleWidget::state();
        // Only sidebar tabs report being selectable and selected.
        if (const auto* tab = qobject_cast<const SidebarTabButton*>(widget())) {
            current.selectable = true;
            current.selected = tab->isSelected();
        }
        return current;
    }
    QStringList actionNames() const override {
        // A disabled widget offers no action.
        return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            static_cast<ClickableWidget*>(widget())->click();
        }
    }
};

template <typename Widget>
bool isA(const QString& className) {
    return className == QLatin1String(Widget::staticMetaObject.className());
}

QAccessibleInterface* makeElement(const QString& className, QObject* object) {
    // Non-widgets get no element from this factory.
    if (!object->isWidgetType()) {
        return nullptr;
    }
    if (isA<SongListView>(className)) {
        return new ListElement(static_cast<SongListView*>(object));
    }
    if (isA<SidebarTabButton>(className)) {
        return new ButtonElement(static_cast<ClickableWidget*>(object), QAccessible::PageTab);
    }
    if (isA<SymbolButton>(className)) {
        auto* button = static_cast<SymbolButton*>(object);
        return new ButtonElement(button,
                                 button->isInteractive() ? QAccessible::Button : QAccessible::Graphic);
    }
    if (isA<AddSongButton>(className) || isA<TopSongTile>(className) || isA<GenreTile>(className) ||
        isA<CatalogueResultRow>(className)) {
        return new ButtonElement(static_cast<ClickableWidget*>(object), QAccessible::Button);
    }
    return nullptr;
}

} // namespace

void install() {
    static std::once_flag installed;
    // Widget constructors call install each time; call_once keeps a single factory registered.
    std::call_once(installed, [] { QAccessible::installFactory(makeElement); });
}

void rowsChanged(SongListView& list) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&list);
    // The role check guards the downcast: only a list element is treated as a ListElement.
    if (element && element->role() == QAccessible::List) {
        static_cast<ListElement*>(element)->withdrawRows();
        // The reorder event tells assistive technology to read the list's children again.
        QAccessibleEvent changed(&list, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&changed);
    }
}

} // namespace vocalyte::SongPickAccessibility
