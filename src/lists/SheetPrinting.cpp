#include <QAction>
#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <set>

#include "lists/SheetPrinting.h"
#include "print/WeekSheetPainter.h"
#include "widgets/WindowPlacement.h"

namespace {

// Of the screen's free area, leaving room for the window's frame.
constexpr double ScreenShare = 0.9;
const QString PreviewName = QStringLiteral("weekSheetPreview");

// Qt opens the preview small, with the whole page shrunk into it; the sheet's rows are read at
// the page's width in a window almost as large as the screen.
void showReadable(QPrintPreviewDialog& preview) {
    if (QScreen* screen = preview.screen()) {
        preview.resize(screen->availableGeometry().size() * ScreenShare);
        centreOnScreen(&preview);
    }
    if (auto* fitWidth = preview.findChild<QAction*>(QStringLiteral("fitWidthAction")))
        fitWidth->trigger();
}

// The preview paints a page when it comes into view, the rest blank until then: a long sheet
// has dozens of pages, and Qt's preview would paint them all before it shows the first. Its
// texts are laid out once, whatever is painted again. Printing paints every page.
class PreviewPages final : public QObject {
public:
    PreviewPages(QPrintPreviewDialog& preview, const WeekSheet& sheet)
        : QObject(&preview), m_pages(sheet) {
        setObjectName(QStringLiteral("weekSheetPages"));
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, &PreviewPages::paint);
        m_view = preview.findChild<QPrintPreviewWidget*>();
        if (!m_view) return;
        connect(m_view, &QPrintPreviewWidget::previewChanged, this, &PreviewPages::lookLater);
        if (auto* pages = m_view->findChild<QGraphicsView*>()) {
            m_graphics = pages;
            for (QScrollBar* bar : {pages->verticalScrollBar(), pages->horizontalScrollBar()})
                connect(bar, &QScrollBar::valueChanged, this, &PreviewPages::lookLater);
        }
    }

private:
    void paint(QPrinter* printer) {
        QPainter painter(printer);
        if (painter.paintEngine()->type() != QPaintEngine::Picture) {
            m_pages.paint(painter, *printer);
            return;
        }
        // At first the staff page and the page below it, which is where the window opens.
        if (m_painted.empty()) m_painted = {0, 1};
        m_pages.paint(painter, *printer, [this](int page) { return m_painted.count(page) > 0; });
    }

    void lookLater() {
        if (m_looking) return;
        m_looking = true;
        QTimer::singleShot(0, this, [this] {
            m_looking = false;
            paintPagesInView();
        });
    }

    // The pages in view, and the one after them, which the next scroll brings.
    void paintPagesInView() {
        if (!m_graphics || !m_view) return;
        QList<QGraphicsItem*> all = m_graphics->scene()->items();
        std::sort(all.begin(), all.end(), [](const QGraphicsItem* a, const QGraphicsItem* b) {
            return std::pair(a->pos().y(), a->pos().x()) < std::pair(b->pos().y(), b->pos().x());
        });
        bool missing = false;
        std::set<int> wanted;
        for (const QGraphicsItem* item : m_graphics->items(m_graphics->viewport()->rect())) {
            const int page =
                static_cast<int>(std::find(all.begin(), all.end(), item) - all.begin());
            for (int p : {page, page + 1}) {
                wanted.insert(p);
                missing = missing || m_painted.count(p) == 0;
            }
        }
        if (!missing) return;
        m_painted.insert(wanted.begin(), wanted.end());
        m_view->updatePreview();
    }

    WeekSheetPages m_pages;
    std::set<int> m_painted;  // pages (0 the staff page) painted into the preview
    QPrintPreviewWidget* m_view = nullptr;
    QGraphicsView* m_graphics = nullptr;
    bool m_looking = false;
};

// The dialog owns the printer it previews, which it outlives by nothing.
struct PreviewPrinter final : QObject {
    QPrinter printer{QPrinter::HighResolution};
};

QPrintPreviewDialog* makePreview(QWidget* parent) {
    auto* holder = new PreviewPrinter;
    auto* preview = new QPrintPreviewDialog(&holder->printer, parent);
    holder->setParent(preview);
    preview->setObjectName(PreviewName);
    return preview;
}

QAction* action(const QPrintPreviewDialog& preview, const char* name) {
    return preview.findChild<QAction*>(QLatin1String(name));
}

// Qt names no object of its orientation buttons; their texts are its own, translated alike.
QAction* acrossAction(const QPrintPreviewDialog& preview) {
    const QString across = QCoreApplication::translate("QPrintPreviewDialog", "Landscape");
    for (QAction* a : preview.findChildren<QAction*>())
        if (a->isCheckable() && a->text() == across) return a;
    return nullptr;
}

// A preview shown again starts as a new one would: one page at a time at the first page, with
// the sheet as it is now.
void startAfresh(QPrintPreviewDialog& preview) {
    if (QAction* single = action(preview, "singleModeAction")) single->trigger();
    if (auto* pages = preview.findChild<QPrintPreviewWidget*>()) {
        pages->updatePreview();
        pages->setCurrentPage(1);
    }
}

}  // namespace

// The window's preview is made once and shown again for every print: Qt's preview looks up its
// toolbar's icons in the desktop's icon theme whenever one is made, which alone takes longer
// than a frame.
extern "C" Q_DECL_EXPORT void printWeekSheetInPreview(QWidget* parent, const WeekSheet& sheet) {
    QPrintPreviewDialog* preview =
        parent ? parent->findChild<QPrintPreviewDialog*>(PreviewName, Qt::FindDirectChildrenOnly)
               : nullptr;
    const bool again = preview != nullptr;
    std::unique_ptr<QPrintPreviewDialog> once;
    if (!preview) preview = makePreview(parent);
    if (!parent) once.reset(preview);
    // Across, whatever the user chose last time; the dialog ticks its orientation button only
    // once, from the page of the printer it is made with.
    preview->printer()->setPageLayout(weekSheetPageLayout());
    if (QAction* across = acrossAction(*preview)) across->setChecked(true);
    preview->printer()->setDocName(QString::fromStdString(weekSheetTitle(sheet)));
    // The sheet painted before: it may have changed since.
    delete preview->findChild<QObject*>(QStringLiteral("weekSheetPages"),
                                        Qt::FindDirectChildrenOnly);
    new PreviewPages(*preview, sheet);
    if (again) startAfresh(*preview);
    showReadable(*preview);
    preview->exec();
}
