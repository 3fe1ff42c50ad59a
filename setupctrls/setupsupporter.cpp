/*
 * Builds and drives the setup utility's supporting windows around a main window that is given as
 * the QObject parent. In the main window's client area it adds a header label. It also builds a
 * help window, a support window and, when a card-string handler is set, a card-list window with a
 * File-menu entry that reopens it. BuildWindows runs once, normally on the first application idle
 * event, and marks the help window as pending. One timer runs only while help is pending or
 * calibration is on: its first tick shows the help window, and each later tick runs one
 * calibration pass. Each pass writes one "Channel n<Tab>text" line per channel into every
 * registered channel display, and a pass in which every channel stays bad stops the cycle and
 * offers Retry or Cancel.
 */
#include "setupsupporter.h"

#include "ZIZERIRAV.h"
#include "anchors.h"
#include "application.h"
#include "fonts.h"
#include "helpform.h"
#include "messagebox.h"
#include "pciform.h"
#include "rtfreader.h"
#include "techform.h"
#include "timerowner.h"

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <cmath>

namespace {

// Line end placed between RTF source lines and between the support text's paragraphs.
const QString CrLf = QStringLiteral("\r\n");

// The outer size a new window has before anything resizes it.
constexpr QSize NewWindowOuterSize(320, 240);
// Width of each Close button in pixels, also used to centre it; ButtonHeight is shared by the
// Start and Close buttons.
constexpr int CloseButtonWidth = 73;
constexpr int ButtonHeight = 25;


// Moves the window's visible controls together so that their bounding rectangle
// starts at the client origin, and gives the client area that rectangle's size.
void FitToControls(QWidget *form)
{
    // An empty QRect united with a geometry yields that geometry. Example: a memo at (8,8) sized
    // 305x89 and a button at (123,105) sized 73x25 give bounds (8,8)-(312,129), so both move by
    // (-8,-8) and the client becomes 305x122.
    QRect bounds;
    // Only direct children are measured and moved; controls nested inside them move with their
    // parent.
    const auto controls = form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        if (!control->isWindow() && !control->isHidden())
            bounds |= control->geometry();
    }
    // With no visible control, nothing moves and the form keeps its size.
    if (bounds.isNull())
        return;
    for (QWidget *control : controls) {
        if (!control->isWindow() && !control->isHidden())
            control->move(control->pos() - bounds.topLeft());
    }
    form->resize(bounds.size());
}

// The bytes of an RTF text: ASCII as it stands, anything else as a Unicode escape
// with "?" for readers that do not know escapes.
QByteArray RtfBytes(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Each UTF-16 unit is escaped on its own, so a character outside the BMP yields two escapes.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            bytes.append(char(c.unicode()));
        else
            bytes.append("\\u" + QByteArray::number(qint16(c.unicode())) + '?');
    }
    return bytes;
}

// Replaces line `index` of a line-list control. A list that has no such line is
// left alone: the owner gives every channel its line before the cycle starts.
void ReplaceLine(QWidget *lineList, int index, const QString &line)
{
    if (auto *list = qobject_cast<QListWidget *>(lineList)) {
        if (QListWidgetItem *item = list->item(index))
            item->setText(line);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(lineList)) {
        const QTextBlock block = memo->document()->findBlockByNumber(index);
        if (!block.isValid())
            return;
        // The selection runs from the block's start to its end and not past it, so the line break
        // stays and the line count is unchanged.
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(line);
    }
}

// Makes `button` answer the keys in `keys` with a click, wherever the focus is in
// its window.
void ClickOnKeys(QAbstractButton *button, const QList<QKeySequence> &keys)
{
    for (const QKeySequence &key : keys) {
        // Each shortcut is a child of the button's window and lives as long as that window; with
        // QShortcut's default window context it fires while any widget of that window is active.
        auto *shortcut = new QShortcut(key, button->window());
        QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
    }
}

} // namespace

TSetupSupporter::TSetupSupporter(QWidget *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("SetSup"));
    // The timer owner is a child of this object, and every tick goes to TimerTick.
    FTimerWindow = new TTimerOwner(this);
    FTimerWindow->SetOnTimer([this] { TimerTick(); });
}

TSetupSupporter::~TSetupSupporter()
{
    FCalibrating = false;
    FHelpPending = false;
    // Stopped in the destructor body, before the child timer owner is destroyed, so that no tick
    // reaches TimerTick on a partly destroyed object.
    FTimerWindow->Stop();
}

QWidget *TSetupSupporter::MainWindow() const
{
    // Null when the parent is not a widget, and BuildWindows then builds nothing.
    return qobject_cast<QWidget *>(parent());
}

QWidget *TSetupSupporter::ClientArea() const
{
    QWidget *main = MainWindow();
    if (auto *window = qobject_cast<QMainWindow *>(main); window && window->centralWidget())
        return window->centralWidget();
    return main;
}

void TSetupSupporter::SetOnBeginCalib(TNotifyEvent handler)
{
    FOnBeginCalib = std::move(handler);
    // Restarts the timer, or leaves it stopped when neither calibration nor help is pending.
    UpdateTimer();
}

void TSetupSupporter::ApplicationIdle(QObject *sender, bool &)
{
    // Unhooks itself so that the windows are built on the first idle event only; if the sender is
    // not a TApplication, the FHeaderLabel check in BuildWindows still stops a repeat.
    if (auto *app = qobject_cast<TApplication *>(sender))
        app->SetOnIdle(nullptr);
    BuildWindows();
}

void TSetupSupporter::BuildWindows()
{
    // Built once: a second call would stack a second header and second windows.
    if (!MainWindow() || FHeaderLabel)
        return;
    const QString cardName = CardName();
    BuildHeaderLabel();
    BuildHelpForm(cardName);
    BuildTechForm();
    // Without a card-string handler there is no card list, and the header reads as if a card was
    // found.
    bool found = true;
    if (FOnGetCardString)
        found = BuildPCIForm(cardName);
    FHeaderLabel->setText(HeaderText(cardName, FbSeries, found));
    // The help window is not shown here but on the first timer tick, after the build has returned.
    FHelpPending = true;
    UpdateTimer();
}

void TSetupSupporter::BuildHeaderLabel()
{
    QWidget *client = ClientArea();
    FHeaderLabel = new QLabel(client);
    FHeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
    FHeaderLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FHeaderLabel->setFont(DesignFont(QStringLiteral("Tahoma"), 18, true));
    QPalette palette = FHeaderLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    FHeaderLabel->setPalette(palette);
    // Aligned to the top edge across the client width, and kept so when the
    // window changes size.
    FHeaderLabel->setGeometry(0, 0, client->width(), FHeaderLabel->fontMetrics().height());
    SetAnchors(FHeaderLabel, TAnchors(akLeft) | akTop | akRight);
    FHeaderLabel->show();
}

void TSetupSupporter::BuildHelpForm(const QString &cardName)
{
    auto *form = new THelpForm(MainWindow());
    FHelpForm = form;
    form->setObjectName(QStringLiteral("HelpForm"));
    form->setWindowTitle(QStringLiteral("Instructions for Settings utility"));

    form->HelpRich = new QTextEdit(form);
    form->HelpRich->setObjectName(QStringLiteral("HelpRich"));
    // Design layout: the title sits at y=0, the text at y=24 and the Start button at y=105, and
    // all are 305 wide except the button.
    form->HelpRich->setGeometry(0, 24, 305, 73);
    form->HelpRich->setReadOnly(true);
    form->HelpRich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Vcl::SetBackgroundColor(form->HelpRich, QColor(0xDD, 0xDD, 0xDD));
    QPalette richPalette = form->HelpRich->palette();
    richPalette.setColor(QPalette::Base, QColor(0xDD, 0xDD, 0xDD));
    form->HelpRich->setPalette(richPalette);
    // listsCards follows whether a card-string handler is set, so the help text mentions the
    // File-menu entry exactly when AddDisplayPCIEntry will try to add it.
    ReadRtf(RtfBytes(HelpText(FCompanyName, cardName, FbSeries, FMultiPort,
                              bool(FOnGetCardString))),
            *form->HelpRich->document());
    form->HelpRich->moveCursor(QTextCursor::Start); // the title line shows first

    form->HelpLabel = new QLabel(QStringLiteral("How to use this program"), form);
    form->HelpLabel->setObjectName(QStringLiteral("HelpLabel"));
    form->HelpLabel->setFont(DesignFont(QStringLiteral("Verdana"), 12, true));
    form->HelpLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    form->HelpLabel->setGeometry(0, 0, 305, form->HelpLabel->fontMetrics().height());

    form->StartButton = new QPushButton(QStringLiteral("Start"), form);
    form->StartButton->setObjectName(QStringLiteral("StartButton"));
    form->StartButton->setGeometry(0, 105, 173, ButtonHeight);
    form->StartButton->setDefault(true);
    form->StartButton->setAutoDefault(true);
    QObject::connect(form->StartButton, &QPushButton::clicked, form,
                     [form] { form->StartButtonClick(form->StartButton); });
    // Enter and Esc both press Start, wherever the focus is.
    ClickOnKeys(form->StartButton, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
                                    QKeySequence(Qt::Key_Escape)});
    QWidget::setTabOrder(form->StartButton, form->HelpRich);
    form->StartButton->setFocus();

    // The width is first set to the text's 305 pixels; the fit then sizes the client to the three
    // controls' bounding box, and 8 pixels are added below the Start button.
    form->resize(form->HelpRich->width(), form->height());
    FitToControls(form);
    form->resize(form->width(), form->height() + 8);

    SetAnchors(form->HelpRich, AllAnchors);
    // Centred after the fit: a 305-wide form puts the 173-wide button at x=66.
    form->StartButton->move((form->width() - form->StartButton->width()) / 2,
                            form->StartButton->y());
    SetAnchors(form->StartButton, TAnchors(akBottom));
    SetAnchors(form->HelpLabel, TAnchors(akLeft) | akTop | akRight);

    // Scaling comes last, after the anchors; without a primary screen the designed size stays.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        form->resize(ScaledClientSize(form->size(), screen->geometry().size()));
}

void TSetupSupporter::BuildTechForm()
{
    auto *form = new TTechForm(MainWindow());
    FTechForm = form;
    form->setObjectName(QStringLiteral("TechForm"));
    form->setWindowTitle(QStringLiteral("Technical Support"));

    form->TechMemo = new QPlainTextEdit(form);
    form->TechMemo->setObjectName(QStringLiteral("TechMemo"));
    form->TechMemo->setGeometry(8, 8, 305, 89);
    form->TechMemo->setReadOnly(true);
    form->TechMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form->TechMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    form->TechMemo->setPlainText(SupportText(FCompanyName, FCallHow));

    form->CloseButton = new QPushButton(QStringLiteral("Close"), form);
    form->CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // x=165 is replaced after the fit, when the button is centred; a 305-wide form puts it at
    // (305-73)/2 = 116.
    form->CloseButton->setGeometry(165, 105, CloseButtonWidth, ButtonHeight);
    // The button passes itself to CloseButtonClick, which hides whichever window holds it; the
    // card list's Close button is wired the same way.
    QObject::connect(form->CloseButton, &QPushButton::clicked, this,
                     [this, button = form->CloseButton] { CloseButtonClick(button); });
    ClickOnKeys(form->CloseButton, {QKeySequence(Qt::Key_Escape)});
    form->CloseButton->setAutoDefault(true); // Enter presses it while it has the focus
    QWidget::setTabOrder(form->CloseButton, form->TechMemo);
    form->CloseButton->setFocus();

    FitToControls(form);
    SetAnchors(form->TechMemo, AllAnchors);
    form->CloseButton->move((form->width() - CloseButtonWidth) / 2, form->CloseButton->y());
    SetAnchors(form->CloseButton, TAnchors(akBottom));
}

bool TSetupSupporter::BuildPCIForm(const QString &cardName)
{
    // The menu entry is added before the form exists; DisplayPCIClick checks FPCIForm before
    // showing it.
    AddDisplayPCIEntry(cardName);

    auto *form = new TPCIForm(MainWindow());
    FPCIForm = form;
    form->setObjectName(QStringLiteral("PCIForm"));
    form->setWindowTitle(cardName + QStringLiteral(" Cards installed"));

    form->PCIMemo = new QPlainTextEdit(form);
    form->PCIMemo->setObjectName(QStringLiteral("PCIMemo"));
    form->PCIMemo->setGeometry(8, 8, 305, 89);
    form->PCIMemo->setFont(DesignFont(QStringLiteral("Tahoma"), 10, true));
    form->PCIMemo->setReadOnly(true);
    form->PCIMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    form->CloseButton = new QPushButton(QStringLiteral("Close"), form);
    form->CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Centred on the 320-pixel default outer width, (320-73)/2 = 123; FitToControls later shifts
    // it, together with the memo, by (-8,-8) to (115,97).
    form->CloseButton->setGeometry((NewWindowOuterSize.width() - CloseButtonWidth) / 2, 105,
                                   CloseButtonWidth, ButtonHeight);
    QObject::connect(form->CloseButton, &QPushButton::clicked, this,
                     [this, button = form->CloseButton] { CloseButtonClick(button); });
    ClickOnKeys(form->CloseButton, {QKeySequence(Qt::Key_Escape)});
    form->CloseButton->setAutoDefault(true); // Enter presses it while it has the focus
    QWidget::setTabOrder(form->CloseButton, form->PCIMemo);
    form->CloseButton->setFocus();

    FitToControls(form);
    SetAnchors(form->PCIMemo, AllAnchors);
    SetAnchors(form->CloseButton, TAnchors(akBottom));
    // The list is shown at once, without any action of the user.
    form->show();

    LoadDriverLibrary();
    // The count is 0 unless the driver library loaded and GetNumCards is available; the list then
    // reads "No Card Found".
    const int cards = DriverLoaded && GetNumCards ? int(GetNumCards()) : 0;
    bool found = false;
    if (cards > 0) {
        form->PCIMemo->clear();
        for (int index = 0; index < cards; ++index) {
            // Each card index gets one line from the handler; an empty string adds no line and
            // does not count as found.
            const QString line = FOnGetCardString(this, index);
            if (!line.isEmpty()) {
                form->PCIMemo->appendPlainText(line);
                found = true;
            }
        }
    }
    // found stays false both with no cards and with cards whose lines all came back empty, and the
    // header then reads "No ... Found".
    if (!found)
        form->PCIMemo->setPlainText(QStringLiteral("No Card Found"));
    return found;
}

void TSetupSupporter::AddDisplayPCIEntry(const QString &cardName)
{
    QMenuBar *menuBar = nullptr;
    // The menu bar is the QMainWindow's menu widget, or else a direct QMenuBar child; without one,
    // or without an action whose text is exactly "&File" and which has a submenu, no entry is
    // added.
    if (auto *window = qobject_cast<QMainWindow *>(MainWindow()))
        menuBar = qobject_cast<QMenuBar *>(window->menuWidget());
    else if (MainWindow())
        menuBar = MainWindow()->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (!menuBar)
        return;
    QMenu *fileMenu = nullptr;
    for (QAction *item : menuBar->actions()) {
        if (item->text() == QStringLiteral("&File")) {
            fileMenu = item->menu();
            break;
        }
    }
    if (!fileMenu)
        return;
    auto *entry = new QAction(QStringLiteral("Display ") + cardName +
                                  QStringLiteral(" Cards Installed"),
                              fileMenu);
    entry->setObjectName(QStringLiteral("DisplayPCI"));
    connect(entry, &QAction::triggered, this, [this, entry] { DisplayPCIClick(entry); });
    const QList<QAction *> existing = fileMenu->actions();
    // Becomes the File menu's first entry; on an empty menu a null "before" action makes
    // insertAction append it.
    fileMenu->insertAction(existing.isEmpty() ? nullptr : existing.first(), entry);
}

void TSetupSupporter::CloseButtonClick(QObject *sender)
{
    // Hides the top-level window that holds the sender; a sender that is not a widget does
    // nothing.
    if (auto *control = qobject_cast<QWidget *>(sender))
        control->window()->hide();
}

void TSetupSupporter::DisplayPCIClick(QObject *)
{
    if (!FPCIForm)
        return;
    // Shows again the list built at startup, without rebuilding it; raise and activateWindow bring
    // it to the front.
    FPCIForm->show();
    FPCIForm->raise();
    FPCIForm->activateWindow();
}

void TSetupSupporter::UpdateTimer()
{
    // Stopping first and starting again restarts the interval from now.
    FTimerWindow->Stop();
    if (FCalibrating || FHelpPending)
        FTimerWindow->Start(TimerInterval);
}

bool TSetupSupporter::TimerActive() const
{
    return FTimerWindow->Active();
}

void TSetupSupporter::TimerTick()
{
    // Help comes first: the tick that shows the help window runs no calibration pass, and clearing
    // FHelpPending stops the timer unless calibration is on.
    if (FHelpPending) {
        if (FHelpForm) {
            FHelpForm->show();
            FHelpForm->raise();
            FHelpForm->activateWindow();
        }
        FHelpPending = false;
        UpdateTimer();
        return;
    }
    if (!FCalibrating || FInPass)
        return;
    // A pass can come back into the event loop (a handler's own dialog, the
    // error display); ticks arriving meanwhile do not start a second pass.
    FInPass = true;
    try {
        CalibrationPass();
    } catch (...) {
        FInPass = false;
        // A failed pass ends the cycle before the error is shown, so that the
        // ticks behind it do not pile one error report on another.
        SetCalibrating(false);
        // The exception is passed on to the caller of the tick, with the cycle already stopped and
        // FInPass cleared.
        throw;
    }
    FInPass = false;
}

void TSetupSupporter::SetCalibrating(bool value)
{
    // Setting the same value again does nothing and does not restart the timer.
    if (value == FCalibrating)
        return;
    FCalibrating = value;
    UpdateTimer();
}

void TSetupSupporter::EndCalibration()
{
    // With FChangeButtons set, each channel button is labelled Start again and its click goes to
    // FOnStartButtonClick; the connection made in AddChannelDisplay reads ButtonClick at click
    // time, so the swap takes effect at once.
    if (FChangeButtons) {
        for (TChannelDisplay &display : FChannelDisplays) {
            display.ButtonClick = FOnStartButtonClick;
            if (display.ChannelButton)
                display.ChannelButton->setText(QStringLiteral("Start"));
        }
    }
    SetCalibrating(false);
}

void TSetupSupporter::PutChannelLine(quint8 channel, const QString &text)
{
    // Channel 3 with text "ok" gives "Channel 3\tok", written to row 3 of every display's list; a
    // display without that row is skipped.
    const QString line = QStringLiteral("Channel ") + QString::number(channel) + QChar('\t') + text;
    for (const TChannelDisplay &display : std::as_const(FChannelDisplays)) {
        if (display.LineList)
            ReplaceLine(display.LineList, channel, line);
    }
}

bool TSetupSupporter::AddChannelDisplay(QWidget *lineList, QAbstractButton *channelButton,
                                        QWidget *hiddenControl, TNotifyEvent buttonClick)
{
    // Once MaxChannelDisplays displays exist, nothing is registered and false comes back.
    if (FChannelDisplays.size() >= MaxChannelDisplays)
        return false;
    const int index = int(FChannelDisplays.size());
    FChannelDisplays.append({lineList, channelButton, hiddenControl, std::move(buttonClick)});
    if (channelButton) {
        // The display list only grows, so the index stays valid.
        connect(channelButton, &QAbstractButton::clicked, this, [this, index, channelButton] {
            // Read at click time, so a later change of ButtonClick is used; the copy keeps the
            // handler alive if it replaces itself.
            const TNotifyEvent handler = FChannelDisplays[index].ButtonClick;
            if (handler)
                handler(channelButton);
        });
    }
    return true;
}

void TSetupSupporter::CalibrationPass()
{
    // The begin handler runs at the start of every pass, not only the first.
    if (FOnBeginCalib)
        FOnBeginCalib(this);
    if (!FOnGetCalibString) {
        // Stopped before the modal box so that no pass starts behind it; the SetCalibrating(false)
        // inside EndCalibration is then a no-op.
        SetCalibrating(false);
        ShowMessageBox(QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."),
                       QStringLiteral("OnGetCalibString Not Assigned"),
                       MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND | MB_TOPMOST);
        EndCalibration();
        return;
    }
    for (const TChannelDisplay &display : std::as_const(FChannelDisplays)) {
        if (display.HiddenControl)
            display.HiddenControl->hide();
    }
    // Each handler call gets itsAllBad by reference and may clear it; it stays true if no channel
    // clears it, and also when FChannels is 0 or less.
    bool itsAllBad = true;
    // Copied, so that a handler replacing itself does not destroy the running call.
    const TCalibEvent handler = FOnGetCalibString;
    for (int channel = 0; channel < FChannels; ++channel) {
        const QString text = handler(this, quint8(channel), itsAllBad);
        PutChannelLine(quint8(channel), text);
    }
    if (!itsAllBad)
        return;
    // Stopped before the modal box so that ticks start no passes behind it; Retry starts the cycle
    // again, and any other answer ends it through EndCalibration.
    SetCalibrating(false);
    const int answer = ShowMessageBox(
        QStringLiteral("Total A/D failure. The card may not be installed, or it may be "
                       "installed at a different base address."),
        QStringLiteral("Total A/D failure"),
        MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST);
    if (answer == IDRETRY)
        SetCalibrating(true);
    else
        EndCalibration();
}

QString TSetupSupporter::HelpText(const QString &companyName, const QString &cardName,
                                  bool series, bool multiPort, bool listsCards)
{
    QString text;
    // Opens the RTF group, defines one font and a four-entry colour table used through \cf0 to
    // \cf3, and starts the bold title at \fs32, which is 16 points because RTF sizes are in
    // half-points.
    text += QStringLiteral(
                "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2"
                "\\fcharset0 Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255"
                "\\blue64;\\red64\\green64\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1"
                "\\pard\\f0\\fs32\\cf0") +
            CrLf + QStringLiteral("{\\b ");
    // For company N and card C with series set, the title reads "N C Series Settings Program".
    text += companyName + QStringLiteral(" ") + cardName;
    if (series)
        text += QStringLiteral(" Series");
    text += QStringLiteral(" Settings Program}\\par\\par\\fs24") + CrLf;
    text += QStringLiteral("This program will help you configure the option jumpers and "
                           "settings associated with this product. You should have the product "
                           "in-hand when first using this program.\\par\\par") +
            CrLf;
    text += QStringLiteral("{\\cf1\\fs24\\b Yellow circles} provide information on configuring "
                           "jumpers and switches.\\par\\par") +
            CrLf;
    text += QStringLiteral("{\\cf2\\fs24\\b Blue circles} are informational only. They provide "
                           "information on standard and optional features of the product "
                           "family.\\par\\par") +
            CrLf;
    text += QStringLiteral("{\\cf3\\fs24\\b Red circles} handle calibration and types of "
                           "configuration that require actually controlling the hardware "
                           "device. Run this settings program again once the card is "
                           "installed. ");
    text += QStringLiteral("Repeat the {\\cf1 setup circles} (using the same settings) to "
                           "configure this program, then perform the {\\cf3 calibration "
                           "circles}.\\par\\par") +
            CrLf;
    text += QStringLiteral("Mouse over the highlight circles to see configuration or "
                           "information popups for {\\cf1 setup}, {\\cf2 features}, and {\\cf3 "
                           "calibration}. Click a highlight circle to make its popup remain "
                           "on-screen. ");
    text += QStringLiteral("You can have all or as many of these popups onscreen at the same "
                           "time as you desire.\\par\\par") +
            CrLf;
    if (multiPort) {
        text += QStringLiteral("{\\fs32\\b Note:} Make sure to set the jumpers for each option "
                               "group \\emdash  the configuration options for each port are "
                               "handled identically; ");
        text += QStringLiteral("this program only shows the setup once, but you need to "
                               "perform this setup for each group of options on your "
                               "device.\\par\\par") +
                CrLf;
    }
    // Names the menu entry that AddDisplayPCIEntry creates, in the same words.
    if (listsCards) {
        text += QStringLiteral("To see a list of ") + cardName +
                QStringLiteral(" cards installed, click \"Display ") + cardName +
                QStringLiteral(" Cards Installed\" under the File menu.\\par\\par") + CrLf;
    }
    // Closes the group opened by "{\rtf1".
    text += QStringLiteral("}");
    return text;
}

QString TSetupSupporter::SupportText(const QString &companyName, const QString &callHow)
{
    // Plain text for a QPlainTextEdit: two paragraphs separated by a blank line, with companyName
    // and callHow inserted as given.
    return QStringLiteral("There are several ways to get technical support. First and fastest "
                          "is to skim the relevant sections of the manual. However, some "
                          "questions require personal assistance, and ") +
           companyName + QStringLiteral(" stands ready to provide that help. You can call us ") +
           callHow + QStringLiteral(" for any of your product questions.") + CrLf + CrLf +
           QStringLiteral("In order to provide the best and fastest support possible, we ask "
                          "that you be at your computer when you call, and have the ") +
           companyName + QStringLiteral(" product manual and Software Master CD at hand.");
}

QString TSetupSupporter::HeaderText(const QString &cardName, bool series, bool found)
{
    // For card C with series set: "C Series Settings Program", or "No C Series Card Found" when no
    // card was found; without series: "C Settings Program" or "No C Found".
    if (found)
        return cardName + (series ? QStringLiteral(" Series") : QString()) +
               QStringLiteral(" Settings Program");
    return QStringLiteral("No ") + cardName + (series ? QStringLiteral(" Series Card") : QString()) +
           QStringLiteral(" Found");
}

QSize TSetupSupporter::ScaledClientSize(const QSize &client, const QSize &screen)
{
    // Fits an 800x450 design area to the screen: 1920x1080 gives min(2.4, 2.4) = 2.4, so 305x130
    // becomes 732x312; 1280x1024 gives min(2.276, 1.6) = 1.6.
    double f = std::min(screen.height() / 450.0, screen.width() / 800.0);
    // A factor below 1, as on 640x480 where min(1.067, 0.8) = 0.8, is raised to 1.
    if (!(f >= 1.0))
        f = 1.0;
    // Rounding to nearest with halves to even, the default rounding mode.
    return QSize(int(std::nearbyint(client.width() * f)), int(std::nearbyint(client.height() * f)));
}
