/*
 * Gives a screen reader the sections of a header that stands without a table. The first ListHeader
 * built installs a factory, which Qt asks for an accessible object when one is wanted for a
 * widget. For a ListHeader it returns a row whose children are made on demand, one per section.
 * Each child keeps no copy of caption or place, but reads both from the live header and its model
 * at every call.
 */
#include "lists/ListHeader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

namespace {

// One section: a leaf with its caption and its place on the screen.
class SectionAccessible final : public QAccessibleInterface {
public:
    SectionAccessible(QHeaderView* header, int section) : m_header(header), m_section(section) {}

    // The guarded pointer turns null when the header is destroyed, and the model may lose columns,
    // so a section that outlives either answers as invalid instead of reading a stale index.
    bool isValid() const override { return m_header && m_section < m_header->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_header ? m_header->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_header.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid() || !m_header->model()) return {};
        return m_header->model()->headerData(m_section, Qt::Horizontal).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // The viewport position already has the scroll offset taken off: a first section 82 wide
        // in a header scrolled by 100 starts at -100. A hidden section has size 0, so its
        // rectangle contains no point.
        const QRect local(m_header->sectionViewportPosition(m_section), 0,
                          m_header->sectionSize(m_section), m_header->height());
        return QRect(m_header->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override {
        QAccessible::State s;
        // The order matters: with the header gone, the first test ends the expression before the
        // pointer is used.
        s.invisible = !isValid() || m_header->isSectionHidden(m_section);
        return s;
    }

private:
    QPointer<QHeaderView> m_header;
    int m_section;
};

// The header with its sections as children; they go with it.
class HeaderAccessible final : public QAccessibleWidget {
public:
    explicit HeaderAccessible(QHeaderView* header) : QAccessibleWidget(header, QAccessible::Row) {}
    ~HeaderAccessible() override {
        // Registering handed the section objects to Qt's cache, so they are released by id, not
        // with delete.
        for (QAccessible::Id id : m_sections) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return header()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Fills every gap up to the index, so that position i always holds section i: asking for 2
        // first registers 0, 1 and 2.
        while (static_cast<int>(m_sections.size()) <= index)
            m_sections.push_back(QAccessible::registerAccessibleInterface(
                new SectionAccessible(header(), static_cast<int>(m_sections.size()))));
        return QAccessible::accessibleInterface(m_sections[static_cast<std::size_t>(index)]);
    }
    // Comparing pointers works because child() returns the same registered object for an index
    // each time.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y)) return child(i);
        return nullptr;
    }

private:
    QHeaderView* header() const { return static_cast<QHeaderView*>(widget()); }

    // Mutable because child() is const yet registers sections on first use.
    mutable std::vector<QAccessible::Id> m_sections;
};

QAccessibleInterface* headerAccessible(const QString& className, QObject* object) {
    // Qt tries the class name and then those of its base classes; null leaves other objects to the
    // other factories.
    if (className == QLatin1String("ListHeader") && object && object->isWidgetType())
        return new HeaderAccessible(static_cast<ListHeader*>(object));
    return nullptr;
}

}  // namespace

ListHeader::ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // Qt keeps the factories for the process; one is enough for every header.
    static const bool installed = [] {
        QAccessible::installFactory(headerAccessible);
        return true;
    }();
    (void)installed;
}
