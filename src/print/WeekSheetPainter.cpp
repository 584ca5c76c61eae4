#include "print/WeekSheetPainter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <array>
#include <vector>

#include "print/WeekPicturePainter.h"
#include "qtfiles/QtFileNames.h"

namespace {

constexpr int ColumnCount = 5;
// Label, time, content, zones, marks: the content and the marks wrap.
constexpr std::array<double, ColumnCount> ColumnShares = {0.09, 0.14, 0.40, 0.09, 0.28};
constexpr double PadMm = 0.8;
constexpr double MarginMm = 12;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QFont sheetFont(double points, bool bold = false) {
    QFont font;
    font.setFamilies({"WenQuanYi Micro Hei"});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString pageFooter(int page, int pages) {
    return QString("第 %1 页，共 %2 页").arg(page + 1).arg(pages);
}

// The first page: the week as a picture, across the page. A portrait page gets it turned.
class PicturePage final {
public:
    PicturePage(const QPagedPaintDevice& device, const WeekSheet& sheet)
        : m_device(device), m_sheet(sheet) {
        const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
        m_turned = paint.width() < paint.height();
        m_width = m_turned ? paint.height() : paint.width();
        m_height = m_turned ? paint.width() : paint.height();
    }

    void paint(QPainter& painter, int pages) const {
        painter.save();
        if (m_turned) {
            painter.translate(m_height, 0);
            painter.rotate(90);
        }
        double y = 0;
        y += line(painter, m_title, text(weekPictureTitle(m_sheet)), y, Qt::AlignLeft);
        y += line(painter, m_body, text(m_sheet.summary), y, Qt::AlignLeft);
        const double lineHeight = QFontMetricsF(m_body, &m_device).height();
        const double footer = lineHeight * 1.4;
        const double legend = lineHeight * 1.6;
        const double heads = lineHeight * 1.6;
        const double axis =
            QFontMetricsF(m_body, &m_device).horizontalAdvance("00:00") + lineHeight;
        const double hourHeight = (m_height - y - heads - legend - footer) / 24;
        const WeekPictureLayout layout(QRectF(axis, y + heads, m_width - axis, 0), hourHeight,
                                       lineHeight);
        PictureStyle style;
        style.emptyText = QStringLiteral("本周没有播放");
        painter.setFont(m_body);
        paintDayHeads(painter, layout, QRectF(0, y, m_width, heads), style);
        paintTimeAxis(painter, layout, QRectF(0, layout.y(0), axis, 24 * hourHeight), style);
        paintWeekPicture(painter, layout, m_sheet.picture, layOutPicture(m_sheet.picture, layout),
                         style, layout.columns());
        painter.setPen(QPen(style.grid, 0));
        painter.drawRect(layout.columns());
        paintPictureLegend(
            painter, QRectF(0, layout.y(SecondsPerDay) + lineHeight * 0.3, m_width, legend), style);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, m_height - footer, m_width, footer),
                         Qt::AlignRight | Qt::AlignBottom, pageFooter(0, pages));
        painter.restore();
    }

private:
    double line(QPainter& painter, const QFont& font, const QString& s, double y,
                Qt::Alignment align) const {
        const QFontMetricsF metrics(font, &m_device);
        const double h = metrics.height() * 1.4;
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, y, m_width, h), align | Qt::AlignVCenter, s);
        return h;
    }

    const QPaintDevice& m_device;
    const WeekSheet& m_sheet;
    bool m_turned = false;
    double m_width = 0, m_height = 0;
    QFont m_title = sheetFont(12, true);
    QFont m_body = sheetFont(7);
};

// One thing on a page: a day's heading, an entry, or the legend.
struct Block {
    enum class Kind { Day, Row, Legend } kind;
    int index;  // the day, or the row of the sheet
    double top;
    double height;
};

struct Page {
    std::vector<Block> blocks;
};

class SheetLayout final {
public:
    // The rows' pages follow `pagesBefore` others; `layout` is their page.
    SheetLayout(QPagedPaintDevice& device, const QPageLayout& layout, const WeekSheet& sheet,
                int pagesBefore)
        : m_device(device), m_sheet(sheet), m_pagesBefore(pagesBefore) {
        const QRect paint = layout.paintRectPixels(device.logicalDpiX());
        m_width = paint.width();
        m_height = paint.height();
        m_pad = PadMm / 25.4 * device.logicalDpiX();
        double x = 0;
        for (int c = 0; c < ColumnCount; ++c) {
            m_columnX[c] = x;
            x += m_columnWidth[c] = ColumnShares[c] * m_width;
        }
        paginate();
    }

    int pageCount() const { return static_cast<int>(m_pages.size()); }

    // Each page after a newPage() of the device.
    void paint(QPainter& painter) const {
        for (std::size_t p = 0; p < m_pages.size(); ++p) {
            m_device.newPage();
            paintPageFrame(painter, static_cast<int>(p));
            for (const Block& b : m_pages[p].blocks) paintBlock(painter, b);
        }
    }

private:
    static QStringList columnHeads() { return {"序号", "定时时间", "播放内容", "分区", "标记"}; }

    QStringList cells(const WeekSheetRow& r) const {
        return {text(r.label), text(r.time), text(r.content), text(r.zones), text(r.marks)};
    }

    double wrappedHeight(const QFont& font, const QString& s, double width) const {
        const QFontMetricsF metrics(font, &m_device);
        const QRectF box(0, 0, width - 2 * m_pad, 1e6);
        return metrics.boundingRect(box, Qt::TextWordWrap, s).height() + 2 * m_pad;
    }

    double rowHeight(const QStringList& values, const QFont& font) const {
        double h = 0;
        for (int c = 0; c < ColumnCount; ++c)
            h = std::max(h, wrappedHeight(font, values[c], m_columnWidth[c]));
        return h;
    }

    double legendHeight() const { return wrappedHeight(m_body, legendText(), m_width); }

    QString legendText() const {
        QStringList lines;
        for (const std::string& line : m_sheet.legend) lines << text(line);
        return "说明：" + lines.join("；");
    }

    // Title, the summary on the first page, then the column heads.
    double headerHeight(int page) const {
        double h = wrappedHeight(m_title, text(weekSheetTitle(m_sheet)), m_width);
        if (page == 0) h += wrappedHeight(m_body, text(m_sheet.summary), m_width);
        return h + rowHeight(columnHeads(), m_head);
    }

    double footerHeight() const { return wrappedHeight(m_body, "第 1 页", m_width); }

    void place(Block::Kind kind, int index, double height) {
        const double bottom = m_height - footerHeight();
        if (m_pages.empty() || m_y + height > bottom) {
            m_pages.emplace_back();
            m_y = headerHeight(static_cast<int>(m_pages.size()) - 1);
        }
        m_pages.back().blocks.push_back({kind, index, m_y, height});
        m_y += height;
    }

    void paginate() {
        const double dayHeight = rowHeight({"星期一", "", "", "", ""}, m_head);
        for (int day = 1; day <= 7; ++day) {
            place(Block::Kind::Day, day, dayHeight);
            for (std::size_t i = 0; i < m_sheet.rows.size(); ++i)
                if (m_sheet.rows[i].day == day)
                    place(Block::Kind::Row, static_cast<int>(i),
                          rowHeight(cells(m_sheet.rows[i]), m_body));
        }
        place(Block::Kind::Legend, 0, legendHeight());
    }

    void paintCells(QPainter& painter, double top, double height, const QStringList& values,
                    const QFont& font, const QColor& ink) const {
        painter.setFont(font);
        painter.setPen(ink);
        for (int c = 0; c < ColumnCount; ++c) {
            const QRectF cell(m_columnX[c], top, m_columnWidth[c], height);
            painter.drawText(cell.adjusted(m_pad, m_pad, -m_pad, -m_pad),
                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, values[c]);
            painter.setPen(QPen(Qt::gray, 0));
            painter.drawRect(cell);
            painter.setPen(ink);
        }
    }

    void paintPageFrame(QPainter& painter, int page) const {
        double y = 0;
        const auto line = [&](const QFont& font, const QString& s) {
            const double h = wrappedHeight(font, s, m_width);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, y, m_width, h).adjusted(0, m_pad, 0, -m_pad),
                             Qt::TextWordWrap, s);
            y += h;
        };
        line(m_title, text(weekSheetTitle(m_sheet)));
        if (page == 0) line(m_body, text(m_sheet.summary));
        const double h = rowHeight(columnHeads(), m_head);
        painter.fillRect(QRectF(0, y, m_width, h), QColor(0xE0, 0xE0, 0xE0));
        paintCells(painter, y, h, columnHeads(), m_head, Qt::black);
        painter.setFont(m_body);
        painter.drawText(QRectF(0, m_height - footerHeight(), m_width, footerHeight()),
                         Qt::AlignRight | Qt::AlignBottom,
                         pageFooter(page + m_pagesBefore, pageCount() + m_pagesBefore));
    }

    void paintBlock(QPainter& painter, const Block& b) const {
        const QRectF area(0, b.top, m_width, b.height);
        if (b.kind == Block::Kind::Legend) {
            painter.setFont(m_body);
            painter.setPen(Qt::black);
            painter.drawText(area.adjusted(0, m_pad, 0, -m_pad), Qt::TextWordWrap, legendText());
            return;
        }
        if (b.kind == Block::Kind::Day) {
            painter.fillRect(area, QColor(0xF0, 0xF0, 0xF0));
            painter.setFont(m_head);
            painter.setPen(Qt::black);
            painter.drawText(area.adjusted(m_pad, m_pad, -m_pad, -m_pad),
                             Qt::AlignLeft | Qt::AlignTop, dayText(b.index));
            painter.setPen(QPen(Qt::gray, 0));
            painter.drawRect(area);
            return;
        }
        const WeekSheetRow& row = m_sheet.rows[static_cast<std::size_t>(b.index)];
        const MarkColours colours = markColours(row.mark);
        if (row.mark != Mark::None) painter.fillRect(area, colours.background);
        paintCells(painter, b.top, b.height, cells(row), m_body, colours.text);
    }

    QString dayText(int day) const {
        for (const WeekSheetRow& r : m_sheet.rows)
            if (r.day == day) return text(dayName(day));
        return text(dayName(day)) + "　（无播放）";
    }

    QPagedPaintDevice& m_device;
    const WeekSheet& m_sheet;
    int m_pagesBefore;
    QFont m_title = sheetFont(12, true);
    QFont m_head = sheetFont(8, true);
    QFont m_body = sheetFont(7);
    double m_width = 0, m_height = 0, m_pad = 0, m_y = 0;
    std::array<double, ColumnCount> m_columnX{}, m_columnWidth{};
    std::vector<Page> m_pages;
};

}  // namespace

MarkColours markColours(Mark mark) {
    switch (mark) {
        case Mark::NotExecuted:
        case Mark::Silent:
        case Mark::NeverRuns:
            return {QColor(0xF6, 0xC9, 0xC9), Qt::black, QColor(0xA0, 0, 0)};
        case Mark::Clash:
            return {QColor(0xFB, 0xDF, 0xA8), Qt::black, QColor(0x8A, 0x4B, 0)};
        case Mark::Note:
            return {QColor(0xCF, 0xE2, 0xF8), Qt::black, QColor(0x1D, 0x4E, 0x89)};
        case Mark::None:
            break;
    }
    return {QColor(), Qt::black, Qt::black};
}

QPageLayout weekSheetPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
}

QPageLayout weekPicturePageLayout() {
    QPageLayout layout = weekSheetPageLayout();
    layout.setOrientation(QPageLayout::Landscape);
    return layout;
}

// A device that starts on a landscape page changes to the rows' portrait page after it.
void paintWeekSheet(QPainter& painter, QPagedPaintDevice& device, const WeekSheet& sheet) {
    const bool landscape = device.pageLayout().orientation() == QPageLayout::Landscape;
    const QPageLayout rowsPage = landscape ? weekSheetPageLayout() : device.pageLayout();
    const SheetLayout rows(device, rowsPage, sheet, 1);
    PicturePage(device, sheet).paint(painter, rows.pageCount() + 1);
    if (landscape) device.setPageLayout(rowsPage);
    rows.paint(painter);
}

// The PDF is made in memory and written in one checked go: the writer's own file output loses
// a failed write in its buffer and reports success.
bool writeWeekSheetPdf(const WeekSheet& sheet, const std::string& path) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(weekPicturePageLayout());
    writer.setResolution(300);
    writer.setTitle(text(weekSheetTitle(sheet)));
    writer.setCreator(QCoreApplication::applicationName());
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    paintWeekSheet(painter, writer, sheet);
    if (!painter.end()) return false;
    QFile file(qtFileName(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool written = file.write(pdf) == pdf.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}
