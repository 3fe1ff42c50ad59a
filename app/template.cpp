#include "template.h"

#include "application.h"
#include "cardlayout.h"
#include "fonts.h"
#include "jpegpicture.h"
#include "vcl.h"
#include "windowfit.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QResource>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>

using namespace CardFacts;

namespace {

QByteArray CardPhotograph(const QString &name = QStringLiteral(":/card.jpg"))
{
    // Stored uncompressed, the photograph is read where the program's image holds
    // it: no copy on the heap, and the pages of the dense photograph are not touched
    // unless a dense screen needs it.
    const QResource resource(name);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression &&
        resource.data())
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                       qsizetype(resource.size()));
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The card photograph is missing from the program's resources");
    return file.readAll();
}

QLabel *MakeLabel(QWidget *parent, const QString &name, QRect bounds, const QString &caption,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(bounds);
    label->setAlignment(alignment);
    return label;
}

// An editable drop-down list as the option panels use it: typed text never adds
// an item and is not completed, so text that names no item selects none.
QComboBox *MakeComboBox(QWidget *parent, const QString &name, QRect bounds,
                        const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setMaxVisibleItems(8);
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setGeometry(bounds);
    return box;
}

} // namespace

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Setup"));
    setFont(FormFont());

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    Vcl::SetBackgroundColor(client, Qt::white);
    setCentralWidget(client);
    Vcl::SetBackgroundColor(this, Qt::white);

    Settings = new TCardSettings(this);
    Settings->setObjectName(QStringLiteral("Settings"));
    CreateComponents();
    FWindowFit = new TWindowFit(this, NormalOuterSize);
    SetUpAccessibility();
    ConnectHandlers();
    FormCreate(this);
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateComponents()
{
    BoardImage1 = new TBoardImage(Client());
    BoardImage1->setObjectName(QStringLiteral("BoardImage1"));
    BoardImage1->SetAutoSize(false);
    BoardImage1->setGeometry(CardLayout::BOARD);
    BoardImage1->SetStretch(true);
    // The photograph at twice the size serves screens of a device pixel ratio above 1.
    LoadJpeg(BoardImage1->Picture(), CardPhotograph(),
             CardPhotograph(QStringLiteral(":/card@2x.jpg")));
    // The photograph is decoded on the second core while the window is built and
    // shown; the first paint takes the decoded picture (or waits for it).
    if (auto *jpeg = dynamic_cast<TJpegPicture *>(BoardImage1->Picture().Graphic()))
        jpeg->DecodeInBackground();
    CreateHighlightsAndPanels();

    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    Exit2 = File1->addAction(QStringLiteral("&Exit"));
    Exit2->setObjectName(QStringLiteral("Exit2"));
    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Howtousethisprogram1 = Help1->addAction(QStringLiteral("H&ow to use this program"));
    Howtousethisprogram1->setObjectName(QStringLiteral("Howtousethisprogram1"));
    TechnicalSupport1 = Help1->addAction(QStringLiteral("&Technical Support"));
    TechnicalSupport1->setObjectName(QStringLiteral("TechnicalSupport1"));
    About1 = Help1->addAction(QStringLiteral("&About"));
    About1->setObjectName(QStringLiteral("About1"));
    CreateSheetMenus();

    BoardImage1->SetMenu(MainMenu1);

    CreateSupporter();
}

void TMainForm::CreateSupporter()
{
    SetSup = new TSetupSupporter(this);
    SetSup->setObjectName(QStringLiteral("SetSup"));
    SetSup->SetCompanyName(COMPANY_NAME);
    SetSup->SetCardNameA(CARD_NAME);
    SetSup->SetCardNameB(CARD_NAME_B);
    SetSup->SetCallHow(
        QStringLiteral("Monday through Friday, 8 AM to 5 PM Pacific Time, at (555) 010-4470"));
    SetSup->SetChangeButtons(true);
}

void TMainForm::CreateHighlightsAndPanels()
{
    // Children of the board in this order: it is the order of their menu entries.
    auto highlight = [this](const char *name, QRect bounds, const QString &title) {
        auto *h = new TBoardHighlight(BoardImage1);
        h->setObjectName(QString::fromLatin1(name));
        h->setGeometry(bounds);
        h->SetTitle(title);
        return h;
    };
    BaseHighlight = highlight("BaseHighlight", CardLayout::BASE_RING, BASE_TITLE);
    IRQHighlight0 = highlight("IRQHighlight0", CardLayout::IRQ_LOW_RING, IRQ_TITLE);
    IRQHighlight1 = highlight("IRQHighlight1", CardLayout::IRQ_HIGH_RING, IRQ_TITLE);
    EnableHighlight = highlight("EnableHighlight", CardLayout::RELAY_RING, RELAY_TITLE);

    // Hidden on the window; their places matter, as the popups are placed from them.
    auto panel = [this](const char *name, QRect bounds, const char *text) {
        auto *p = new TRadioPanel(Client());
        p->setObjectName(QString::fromLatin1(name));
        p->setGeometry(bounds);
        p->SetLines({QString::fromLatin1(text)});
        return p;
    };
    EnablePanel = panel("EnablePanel", {373, 70, 260, 59},
                        "This jumper allows you to configure the relay to be controlled by the "
                        "watchdog circuit, always energized, or always de-energized.");
    BasePanel = panel("BasePanel", {574, 264, 161, 116},
                      "Enter the base address(in hex, from 100 to 3F8) on the left, then set the "
                      "card's address switch to match the one on the right.");
    IRQPanel = panel("IRQPanel", {22, 147, 315, 118},
                     "Set these jumpers to specify what IRQ the card generates interrupts on, so "
                     "that software can handle a timeout without the relay getting triggered. If "
                     "set to \"None\", no interrupts will be generated.");
    {
        // The edit boxes would otherwise load the default font, which nothing on
        // this window shows, only to lay out their empty text once.
        const TDefaultFontScope defaultFont(font());
        CreateOptionControls();
    }

    BaseHighlight->SetRadioPanel(BasePanel);
    IRQHighlight0->SetRadioPanel(IRQPanel);
    IRQHighlight1->SetRadioPanel(IRQPanel);
    EnableHighlight->SetRadioPanel(EnablePanel);
    BoardImage1->SetFirst(BaseHighlight);
}

void TMainForm::CreateOptionControls()
{
    EnableJumper = new TThreeJumper(EnablePanel);
    EnableJumper->setObjectName(QStringLiteral("EnableJumper"));
    EnableJumper->setGeometry(CardLayout::RELAY_JUMPER);
    EnableJumper->SetJumperState(RELAY_CAPS[rmWatchdog]);
    Label13 = MakeLabel(EnablePanel, QStringLiteral("Label13"), CardLayout::RELAY_LABEL,
                        QStringLiteral("JP3"), Qt::AlignRight | Qt::AlignTop);
    EnableBox =
        MakeComboBox(EnablePanel, QStringLiteral("EnableBox"), {15, 18, 130, 21}, RELAY_ITEMS);

    BaseBA = new TBaseAddress(BasePanel);
    BaseBA->setObjectName(QStringLiteral("BaseBA"));
    BaseBA->setGeometry(CardLayout::BASE_SWITCH);
    BaseBA->SetOrientation(otRight);
    BaseBA->SetBaseAddressStr(QStringLiteral("200"));
    BaseFeedbackLabel =
        MakeLabel(BasePanel, QStringLiteral("BaseFeedbackLabel"), CardLayout::BASE_FEEDBACK,
                  QString(), Qt::AlignHCenter | Qt::AlignTop);
    BaseEdit = new QLineEdit(QStringLiteral("200"), BasePanel);
    BaseEdit->setObjectName(QStringLiteral("BaseEdit"));
    BaseEdit->setGeometry(CardLayout::BASE_EDIT);
    Vcl::SetEditColor(BaseEdit, Vcl::WindowColor());

    for (int i = 0; i < IRQ_LOW_LABELS.size(); ++i)
        MakeLabel(IRQPanel, QStringLiteral("Label%1").arg(32 + i), CardLayout::IrqLowLabel(i),
                  IRQ_LOW_LABELS[i]);
    for (int i = 0; i < IRQ_HIGH_LABELS.size(); ++i)
        MakeLabel(IRQPanel, QStringLiteral("Label%1").arg(1 + i), CardLayout::IrqHighLabel(i),
                  IRQ_HIGH_LABELS[i]);
    IRQBox = MakeComboBox(IRQPanel, QStringLiteral("IRQBox"), CardLayout::IRQ_BOX, IRQ_ITEMS);
}

void TMainForm::ConnectHandlers()
{
    ConnectOptionHandlers();
    connect(Exit2, &QAction::triggered, this, [this] { Exit2Click(Exit2); });
    connect(Howtousethisprogram1, &QAction::triggered, this,
            [this] { Howtousethisprogram1Click(Howtousethisprogram1); });
    connect(TechnicalSupport1, &QAction::triggered, this,
            [this] { TechnicalSupport1Click(TechnicalSupport1); });
    connect(About1, &QAction::triggered, this, [this] { About1Click(About1); });
    ConnectSheetHandlers();
}

void TMainForm::Exit2Click(QObject *)
{
    close();
}

// Before the supporter's build the windows do not exist yet, and the handlers
// do nothing. A window already visible stays as it is.
void TMainForm::Howtousethisprogram1Click(QObject *)
{
    if (QWidget *form = SetSup->HelpForm())
        form->show();
}

void TMainForm::TechnicalSupport1Click(QObject *)
{
    if (QWidget *form = SetSup->TechForm())
        form->show();
}

QString TMainForm::AboutText() const
{
    return QStringLiteral("GRD-KTX Setup %1\n\n"
                          "Shows how to set the address switch and the jumpers of the GRD-KTX "
                          "relay watchdog card before it goes into the computer.\n\n"
                          "Qt %2")
        .arg(QStringLiteral(GRD_VERSION), QString::fromLatin1(qVersion()));
}

void TMainForm::About1Click(QObject *)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("About GRD-KTX Setup"), AboutText(),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.setTextFormat(Qt::PlainText);
    const QIcon icon = windowIcon();
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(64, 64));
    box.exec();
}

void TMainForm::FormCreate(QObject *)
{
    TApplication *app = TApplication::Instance();
    if (!app)
        return;
    // Should the window go before the first idle moment, the hook finds its
    // supporter gone and removes itself instead of calling into freed memory.
    app->SetOnIdle([supporter = QPointer<TSetupSupporter>(SetSup),
                    board = QPointer<TBoardImage>(BoardImage1)](QObject *sender, bool &done) {
        auto *application = qobject_cast<TApplication *>(sender);
        if (!supporter) {
            if (application)
                application->SetOnIdle(nullptr);
            return;
        }
        supporter->ApplicationIdle(sender, done);
        // At the next idle moment the rings' popup windows are built, hidden, so that
        // their first showing has only to adopt the panel and show the window.
        if (application && !application->OnIdle())
            application->SetOnIdle([board](QObject *sender, bool &) {
                if (auto *application = qobject_cast<TApplication *>(sender))
                    application->SetOnIdle(nullptr);
                if (!board)
                    return;
                for (TBoardHighlight *ring :
                     board->findChildren<TBoardHighlight *>(Qt::FindDirectChildrenOnly))
                    ring->BuildPopupAhead();
            });
    });
}

void TMainForm::SetUpAccessibility()
{
    BoardImage1->setAccessibleName(QStringLiteral("Photograph of the GRD-KTX card"));
    BaseEdit->setAccessibleName(QStringLiteral("Base address (hex)"));
    // Qt names an editable list on Linux by its text; the edit line inside it, which
    // holds the focus, carries what the list sets.
    for (auto [box, name] :
         {std::pair{IRQBox, "Interrupt level"}, std::pair{EnableBox, "Relay mode"}}) {
        box->setAccessibleName(QString::fromLatin1(name));
        box->lineEdit()->setAccessibleName(QString::fromLatin1(name));
    }
    BaseBA->setAccessibleName(QStringLiteral("Address switch"));
    BaseFeedbackLabel->setAccessibleDescription(QStringLiteral("address the switch was set to"));
    Label13->setBuddy(EnableJumper);

    // The list or edit box first, then the picture: the popup gives the focus to
    // the first control of its panel.
    QWidget::setTabOrder(EnableBox, EnableJumper);
    QWidget::setTabOrder(BaseEdit, BaseBA);

    // The window starts with the focus on its client area, so that no ring shows a
    // focus frame before the user presses Tab, and the first Tab reaches the first
    // ring (the window would otherwise hand the focus to that ring by itself).
    Client()->setFocusPolicy(Qt::ClickFocus);
    Client()->setFocus(Qt::OtherFocusReason);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FWindowFit->WindowShown();
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FWindowFit->WindowStateChanged();
}
