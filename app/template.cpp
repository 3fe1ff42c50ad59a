#include "template.h"

#include "application.h"
#include "cardlayout.h"
#include "fonts.h"
#include "jpegpicture.h"
#include "vcl.h"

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

// Typed text selects the item it names exactly, or no item; the text stays as typed.
void SelectTypedItem(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index == box->currentIndex())
        return;
    QLineEdit *edit = box->lineEdit();
    const int cursor = edit->cursorPosition();
    box->setCurrentIndex(index);
    if (edit->text() != text)
        edit->setText(text);
    edit->setCursorPosition(cursor);
}

// Relay mode by list item: Watchdog-Controlled, Always Energized, Always De-Energized.
constexpr std::array<TJumperState, 3> RELAY_STATES = {jsLeft, jsRight, jsOpen};

// Reminders of what each relay mode does, by list item.
const std::array<const char *, 3> RELAY_HINTS = {
    "Relay switches when the watchdog times out",
    "Relay stays energized; watchdog ignored",
    "Relay stays released; watchdog ignored",
};

// Interrupt level by IRQBox item; item 0, "None", has none.
constexpr std::array<int, 12> IRQ_LEVELS = {-1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 14, 15};

// Writes `text` into the status bar of the popup that shows `panel`; nothing
// while the panel is not in a popup yet.
void SetPopupStatusText(QWidget *panel, const QString &text)
{
    if (auto *popup = qobject_cast<TPopupForm *>(panel->window()))
        popup->SetStatusText(text);
}

QString ReadText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromLocal8Bit(file.readAll());
}

// The addresses the card's switch is meant for, as the base-address panel asks.
constexpr int LOWEST_BASE = 0x100;
constexpr int HIGHEST_BASE = 0x3F8;
constexpr int BASE_STEP = CARD_PORTS; // the switch sets A3 upward: multiples of 8

// Blanks and control characters around the typed text do not count.
QString TrimTyped(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

// Why the switch cannot show the typed base address as it stands, naming the range
// it is meant for; empty for an address it shows as typed. The switch masks such
// text to an address of its own; this line tells the user why.
QString SwitchRangeNote(const QString &typed)
{
    const QString text = TrimTyped(typed);
    if (text.isEmpty())
        return QStringLiteral("Type an address, 100-3F8");
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f')))
            return QStringLiteral("Hex digits only, 100-3F8");
    }
    bool ok = false; // false for more digits than 64 bits hold: far out of range too
    const qulonglong value = text.toULongLong(&ok, 16);
    if (!ok || value < LOWEST_BASE || value > HIGHEST_BASE)
        return QStringLiteral("The switch covers 100-3F8");
    if (value % BASE_STEP != 0)
        return QStringLiteral("Steps of 8 only, 100-3F8");
    return {};
}

// Set on the base-address edit box while its text is unusable.
const char *const UNUSABLE_PROPERTY = "Unusable";

void SetEditColor(QLineEdit *edit, const QColor &color)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, color);
    edit->setPalette(palette);
}

} // namespace

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Setup"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    Vcl::SetBackgroundColor(client, Qt::white);
    setCentralWidget(client);
    Vcl::SetBackgroundColor(this, Qt::white);

    CreateComponents();
    FFrameWatch = new TFrameExtentsWatch(this, [this] { RefitIfFrameChanged(); });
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
    SetSup->SetCompanyName(QStringLiteral("Norvale"));
    SetSup->SetCardNameA(QStringLiteral("GRD-KTX"));
    SetSup->SetCardNameB(QStringLiteral("KTR810-L"));
    SetSup->SetCallHow(
        QStringLiteral("Monday through Friday, 8 AM to 5 PM Pacific Time, at (555) 010-4470"));
    SetSup->SetChangeButtons(true);
}

void TMainForm::CreateHighlightsAndPanels()
{
    // Children of the board in this order: it is the order of their menu entries.
    auto highlight = [this](const char *name, QRect bounds, const char *title) {
        auto *h = new TBoardHighlight(BoardImage1);
        h->setObjectName(QString::fromLatin1(name));
        h->setGeometry(bounds);
        h->SetTitle(QString::fromLatin1(title));
        return h;
    };
    BaseHighlight = highlight("BaseHighlight", CardLayout::BASE_RING, "&Base Address");
    IRQHighlight0 = highlight("IRQHighlight0", CardLayout::IRQ_LOW_RING, "&IRQ Level");
    IRQHighlight1 = highlight("IRQHighlight1", CardLayout::IRQ_HIGH_RING, "&IRQ Level");
    EnableHighlight = highlight("EnableHighlight", CardLayout::RELAY_RING, "Relay &Enabling");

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
    EnableJumper->SetJumperState(jsLeft);
    Label13 = MakeLabel(EnablePanel, QStringLiteral("Label13"), {173, 22, 18, 13},
                        QStringLiteral("JP3"), Qt::AlignRight | Qt::AlignTop);
    EnableBox =
        MakeComboBox(EnablePanel, QStringLiteral("EnableBox"), {15, 18, 130, 21},
                     {QStringLiteral("Watchdog-Controlled"), QStringLiteral("Always Energized"),
                      QStringLiteral("Always De-Energized")});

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
    SetEditColor(BaseEdit, Vcl::WindowColor());

    const QStringList low = {"2", "3", "4", "5", "6", "7"};
    for (int i = 0; i < low.size(); ++i)
        MakeLabel(IRQPanel, QStringLiteral("Label%1").arg(32 + i), {185 + 17 * i, 82, 6, 13},
                  low[i]);
    const QStringList high = {"15", "14", "12", "11", "10"};
    for (int i = 0; i < high.size(); ++i)
        MakeLabel(IRQPanel, QStringLiteral("Label%1").arg(1 + i), {25 + 17 * i, 48, 12, 13},
                  high[i]);
    IRQBox = MakeComboBox(IRQPanel, QStringLiteral("IRQBox"), CardLayout::IRQ_BOX,
                          {"None", "IRQ2", "IRQ3", "IRQ4", "IRQ5", "IRQ6", "IRQ7", "IRQ10", "IRQ11",
                           "IRQ12", "IRQ14", "IRQ15"});
}

void TMainForm::ConnectHandlers()
{
    connect(EnableBox, &QComboBox::activated, this, [this] { EnableBoxChange(EnableBox); });
    connect(EnableBox->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        SelectTypedItem(EnableBox, text);
        EnableBoxChange(EnableBox);
    });
    connect(IRQBox, &QComboBox::activated, this, [this] { IRQBoxChange(IRQBox); });
    connect(IRQBox->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        SelectTypedItem(IRQBox, text);
        IRQBoxChange(IRQBox);
    });
    connect(BaseEdit, &QLineEdit::textEdited, this, [this] { BaseEditChange(BaseEdit); });
    EnableJumper->SetOnClick([this](QObject *sender) { EnableJumperClick(sender); });
    EnablePanel->SetOnEnter([this](QObject *sender) { EnablePanelEnter(sender); });
    IRQPanel->SetOnEnter([this](QObject *sender) { IRQPanelEnter(sender); });
    BaseBA->SetClickable(true);
    BaseBA->SetOnSwitchClick([this](QObject *sender) { BaseBASwitchClick(sender); });
    // A popup showing again refreshes its hint: the computer may have changed.
    for (TRadioPanel *panel : {EnablePanel, BasePanel, IRQPanel})
        panel->installEventFilter(this);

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

void TMainForm::EnableBoxChange(QObject *)
{
    const int index = EnableBox->currentIndex();
    if (index >= 0 && index < int(RELAY_STATES.size()))
        EnableJumper->SetJumperState(RELAY_STATES[index]);
    ShowEnableHint();
}

void TMainForm::EnableJumperClick(QObject *)
{
    const auto found =
        std::find(RELAY_STATES.begin(), RELAY_STATES.end(), EnableJumper->JumperState());
    EnableBox->setCurrentIndex(int(found - RELAY_STATES.begin()));
    ShowEnableHint();
}

void TMainForm::EnablePanelEnter(QObject *)
{
    EnableBox->setCurrentIndex(0);
    EnableJumper->SetJumperState(RELAY_STATES[0]);
    ShowEnableHint();
}

void TMainForm::IRQPanelEnter(QObject *)
{
    if (!IRQJumpers[1]) {
        for (int tag = 1; tag <= CardLayout::IRQ_JUMPER_COUNT; ++tag) {
            auto *jumper = new TTwoJumper(IRQPanel);
            IRQJumpers[tag] = jumper;
            Vcl::SetTag(jumper, tag);
            jumper->SetOrientation(otRight);
            jumper->setGeometry(CardLayout::IrqJumper(tag));
            jumper->SetOnClick([this](QObject *sender) { IRQJumperClick(sender); });
            // Children made after their parent is shown stay hidden until shown.
            jumper->show();
        }
        SetUpIRQJumperAccessibility();
    }
    IRQBox->setCurrentIndex(0);
    IRQBoxChange(IRQBox);
}

void TMainForm::IRQJumperClick(QObject *sender)
{
    auto *jumper = qobject_cast<TTwoJumper *>(sender);
    if (!jumper)
        return;
    IRQBox->setCurrentIndex(jumper->Closed() ? Vcl::Tag(jumper) : 0);
    IRQBoxChange(IRQBox);
}

void TMainForm::IRQBoxChange(QObject *)
{
    const int index = IRQBox->currentIndex();
    for (int k = 1; k <= 11; ++k) {
        if (IRQJumpers[k])
            IRQJumpers[k]->SetClosed(k == index);
    }
    ShowIRQHint();
}

void TMainForm::BaseEditChange(QObject *)
{
    try {
        BaseBA->SetBaseAddressStr(BaseEdit->text());
        // Blanks and control characters around the text do not count, nor does the
        // letter case of a to f.
        QString typed = TrimTyped(BaseEdit->text());
        for (QChar &c : typed) {
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - 32);
        }
        const QString shown = BaseBA->BaseAddressStr();
        BaseFeedbackLabel->setText(typed != shown ? shown : QString());
        SetEditColor(BaseEdit, Vcl::WindowColor());
        BaseEdit->setProperty(UNUSABLE_PROPERTY, false);
    } catch (const std::exception &) {
        // Unusable text: the edit box takes the panel's colour; nothing else changes.
        SetEditColor(BaseEdit, BasePanel->Color());
        BaseEdit->setProperty(UNUSABLE_PROPERTY, true);
    }
    ReportBaseFeedback();
    ShowBaseHint();
}

// A click on the switch has set the address: the edit box shows it as typed.
void TMainForm::BaseBASwitchClick(QObject *)
{
    BaseEdit->setText(BaseBA->BaseAddressStr());
    BaseFeedbackLabel->setText(QString());
    SetEditColor(BaseEdit, Vcl::WindowColor());
    BaseEdit->setProperty(UNUSABLE_PROPERTY, false);
    ReportBaseFeedback();
    ShowBaseHint();
}

const TComputerResources &TMainForm::Computer()
{
    if (!FComputer)
        FComputer = TComputerResources{ParseIoPorts(ReadText(IoPortsPath)),
                                       ParseInterrupts(ReadText(InterruptsPath))};
    return *FComputer;
}

void TMainForm::ShowBaseHint()
{
    const QString note = SwitchRangeNote(BaseEdit->text());
    SetPopupStatusText(BasePanel,
                       note.isEmpty() ? PortHint(BaseBA->AddressValue(), Computer()) : note);
}

void TMainForm::ShowIRQHint()
{
    const int index = IRQBox->currentIndex();
    const int level = index >= 0 && index < int(IRQ_LEVELS.size()) ? IRQ_LEVELS[index] : -1;
    SetPopupStatusText(IRQPanel, IrqHint(level, Computer()));
}

void TMainForm::ShowEnableHint()
{
    const int index = EnableBox->currentIndex();
    SetPopupStatusText(EnablePanel, index >= 0 && index < int(RELAY_HINTS.size())
                                        ? QString::fromLatin1(RELAY_HINTS[index])
                                        : QString());
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        // Each hint reads the one table it needs again; the other stays as it was.
        if (watched == BasePanel) {
            if (FComputer)
                FComputer->Ports = ParseIoPorts(ReadText(IoPortsPath));
            ShowBaseHint();
        } else if (watched == IRQPanel) {
            if (FComputer)
                FComputer->Irqs = ParseInterrupts(ReadText(InterruptsPath));
            ShowIRQHint();
        } else if (watched == EnablePanel) {
            ShowEnableHint();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FitNormalGeometry()
{
    // The old toolkit sized the window by its outer frame; Qt sizes the client area.
    // Once the frame is known, make the restored window 831 x 645 outside, centred.
    const QMargins frame = FrameMargins();
    const QSize client(NormalOuterSize.width() - frame.left() - frame.right(),
                       NormalOuterSize.height() - frame.top() - frame.bottom());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint outerTopLeft(screen.x() + (screen.width() - NormalOuterSize.width()) / 2,
                              screen.y() + (screen.height() - NormalOuterSize.height()) / 2);
    FFittedFrame = frame;
    FFittedGeometry = QRect(outerTopLeft + QPoint(frame.left(), frame.top()), client);
    FFittedOuterPos = outerTopLeft;
    setGeometry(FFittedGeometry);
    FNormalGeometryFitted = true;
}

QMargins TMainForm::FrameMargins() const
{
    return QMargins(geometry().left() - frameGeometry().left(),
                    geometry().top() - frameGeometry().top(),
                    frameGeometry().right() - geometry().right(),
                    frameGeometry().bottom() - geometry().bottom());
}

void TMainForm::RefitIfFrameChanged()
{
    if (!FNormalGeometryFitted || FrameMargins() == FFittedFrame)
        return;
    // A window the user has moved or resized since is left where it is; so is one
    // on its way to another state, whose new size or frame may come before Qt
    // learns the state (the window manager is asked: it has set the state by now).
    const QRect now = geometry();
    if (now.size() != FFittedGeometry.size() || (now.topLeft() != FFittedGeometry.topLeft() &&
                                                 frameGeometry().topLeft() != FFittedOuterPos))
        return;
    if (windowState() != Qt::WindowNoState || FFrameWatch->AnnouncedState() != Qt::WindowNoState)
        return;
    FitNormalGeometry();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!FNormalGeometryFitted && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        FitNormalGeometry();
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The first restore of a window shown maximised: fit it once Qt has handled the
    // restore, unless it is maximised again by then. Should the frame change after
    // that, RefitIfFrameChanged fits it again.
    if (event->type() == QEvent::WindowStateChange && !FNormalGeometryFitted &&
        windowState() == Qt::WindowNoState && isVisible()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!FNormalGeometryFitted && windowState() == Qt::WindowNoState &&
                    FFrameWatch->AnnouncedState() == Qt::WindowNoState)
                    FitNormalGeometry();
            },
            Qt::QueuedConnection);
    }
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

void TMainForm::SetUpIRQJumperAccessibility()
{
    // Each jumper is named after the number printed beside it, and that label is
    // linked to it; Tab goes from the list through the jumpers in interrupt order.
    QWidget *previous = IRQBox;
    for (int tag = 1; tag <= 11; ++tag) {
        TTwoJumper *jumper = IRQJumpers[tag];
        const QString number = IRQBox->itemText(tag).mid(3);
        jumper->setAccessibleName(QStringLiteral("IRQ %1 jumper").arg(number));
        for (QLabel *label :
             IRQPanel->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (label->text() == number)
                label->setBuddy(jumper);
        }
        QWidget::setTabOrder(previous, jumper);
        previous = jumper;
    }
}

void TMainForm::ReportBaseFeedback()
{
    // The label's new text is announced with the edit box the user is typing in.
    const QString shown = BaseFeedbackLabel->text();
    QString description;
    if (BaseEdit->property(UNUSABLE_PROPERTY).toBool())
        description =
            QStringLiteral("Unusable address; the switch keeps %1").arg(BaseBA->BaseAddressStr());
    else if (!shown.isEmpty())
        description = QStringLiteral("Address switch set to %1").arg(shown);
    if (BaseEdit->accessibleDescription() != description)
        BaseEdit->setAccessibleDescription(description);
}
