#include "Unit2.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "WindowKeys.h"
#include "ui_Unit2.h"

namespace {

constexpr int ColCount = 5;
// The layout's margins were laid out for the outer size of a window whose frame is 8 pixels
// wide in all and 35 high. They are applied to the client size plus that frame, whatever frame
// the platform draws and whenever it reports it, so a new window shows the designed layout.
constexpr int DesignFrameWidth = 8;
constexpr int DesignFrameHeight = 35;
constexpr int FormWidth = 944;
constexpr int GridWidth = 904;
constexpr int ColWidths[ColCount] = {80, 405, 130, 110, 150};
// Each section is two pixels wider than its column.
constexpr int SectionMargin = 2;
constexpr int HeaderDesignWidth = 150;

}  // namespace

TForm2::TForm2(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm2>()), headerModel(0, ColCount) {
    ui->setupUi(this);
    Panel1 = ui->Panel1;
    StringGrid1 = ui->StringGrid1;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    Button3 = ui->Button3;

    headerModel.setHorizontalHeaderLabels({"序号", "播放内容", "定时时间", "星期", "分区"});
    HeaderControl1 = new QHeaderView(Qt::Horizontal, Panel1);
    HeaderControl1->setObjectName("HeaderControl1");
    HeaderControl1->setModel(&headerModel);
    HeaderControl1->setGeometry(1, 1, 752, 24);
    HeaderControl1->setDefaultAlignment(Qt::AlignCenter);
    HeaderControl1->setDefaultSectionSize(HeaderDesignWidth);
    HeaderControl1->setSectionResizeMode(QHeaderView::Interactive);
    HeaderControl1->setSectionsMovable(false);
    HeaderControl1->setStretchLastSection(false);
    HeaderControl1->setHighlightSections(false);

    // A CJK font with narrow Latin digits, so that ten track numbers and the play mode fit
    // column 1.
    QFont gridFont = StringGrid1->font();
    gridFont.setFamilies({"WenQuanYi Micro Hei"});
    gridFont.setPixelSize(13);
    StringGrid1->setFont(gridFont);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    FormCreate();
    // Connected after FormCreate: only a user's resizing copies the sections to the columns.
    connect(HeaderControl1, &QHeaderView::sectionResized, this,
            [this] { HeaderControl1SectionResize(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    installWindowKeys(this, Button3);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        move(desk.center() - rect().center());
    }
}

TForm2::~TForm2() = default;

void TForm2::FormCreate() {
    move(0, y());
    resize(FormWidth - DesignFrameWidth, height());
    Panel1->resize(GridWidth, Panel1->height());
    StringGrid1->resize(GridWidth, StringGrid1->height());
    for (int i = 0; i < ColCount; ++i) StringGrid1->setColumnWidth(i, ColWidths[i]);
    for (int i = 0; i < ColCount; ++i)
        HeaderControl1->resizeSection(i, ColWidths[i] + SectionMargin);
}

void TForm2::FormResize() {
    const int W = width() + DesignFrameWidth;
    const int H = height() + DesignFrameHeight;
    Panel1->resize(W - 40, Panel1->height());
    StringGrid1->resize(Panel1->width(), StringGrid1->height());
    HeaderControl1->resize(Panel1->width(), HeaderControl1->height());
    Panel1->resize(Panel1->width(), H - 85);
    StringGrid1->resize(StringGrid1->width(), Panel1->height() - 24);
    for (QPushButton* button : {Button1, Button2, Button3}) button->move(button->x(), H - 70);
}

void TForm2::HeaderControl1SectionResize() {
    for (int i = 0; i < ColCount; ++i)
        StringGrid1->setColumnWidth(i, HeaderControl1->sectionSize(i) - SectionMargin);
}

void TForm2::Button1Click() {
    if (OnButton1Click) OnButton1Click();
}

void TForm2::Button2Click() {
    if (OnButton2Click) OnButton2Click();
}

void TForm2::Button3Click() {
    close();
}

void TForm2::FormClose() {
    if (OnFormClose) OnFormClose();
}

void TForm2::SetCell(int col, int row, const std::string& text) {
    if (col < 0 || col >= StringGrid1->columnCount() || row < 0 || row >= StringGrid1->rowCount())
        return;
    const QString value = QString::fromStdString(text);
    if (QTableWidgetItem* item = StringGrid1->item(row, col)) {
        item->setText(value);
        return;
    }
    StringGrid1->setItem(row, col, new QTableWidgetItem(value));
}

std::string TForm2::Cell(int col, int row) const {
    const QTableWidgetItem* item = StringGrid1->item(row, col);
    return item ? item->text().toStdString() : std::string();
}

int TForm2::Row() const {
    return std::max(0, StringGrid1->currentRow());
}

void TForm2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

// Every close, by "返回", the close box or the system menu, hides the window and runs the hook.
void TForm2::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}
