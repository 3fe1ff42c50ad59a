/*
 * Builds the frame around the main window once the application first goes idle. That frame is a
 * one-line header, a help window and a technical-support window, plus an installed-cards window
 * with its own File menu entry when OnGetCardString is assigned. One TTimerOwner ticking every 100
 * ms serves two jobs. It shows the help window on the first tick after the build, and after that
 * it runs one calibration pass per tick while FCalibrating is set. UpdateTimer arms the timer
 * while either flag is set and disarms it otherwise. Each pass asks the owner's handler for one
 * text per channel and writes it as a line into every registered channel display.
 */
#include "setupsupporter.h"

#include "ZIZERIRAV.h"
#include "anchors.h"
#include "application.h"
#include "fonts.h"
#include "helpform.h"
#include "messagebox.h"
#include "pciform.h"
#include "techform.h"
#include "timerowner.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Line break of the help and support texts; in the RTF help it only breaks the source, since \par
// makes the visible paragraphs.
const QString CR_LF = QStringLiteral("\r\n");

// Replaces line `index` of a line-list control. A list that has no such line is
// left alone: the owner gives every channel its line before the cycle starts.
void ReplaceLine(QWidget *lineList, int index, const QString &line)
{
    // Only these two control kinds are handled; any other widget passed as a line list is left
    // unchanged.
    if (auto *list = qobject_cast<QListWidget *>(lineList)) {
        if (QListWidgetItem *item = list->item(index))
            item->setText(line);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(lineList)) {
        // Lines of a plain-text edit are its text blocks, counted from 0 like the list's rows.
        const QTextBlock block = memo->document()->findBlockByNumber(index);
        if (!block.isValid())
            return;
        // The cursor starts at the block's beginning and selects to its end, so insertText
        // replaces only that line's text and keeps the paragraph break after it: with lines a, b,
        // c and index 1, only b changes.
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(line);
    }
}

} // namespace

// Parented to the owner, so it dies with the main window; MainWindow() later reads the owner back
// through parent().
TSetupSupporter::TSetupSupporter(QWidget *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("SetSup"));
    // The timer is a child of this object, and every tick goes to TimerTick, which serves both the
    // help window and calibration.
    FTimerWindow = new TTimerOwner(this);
    FTimerWindow->SetOnTimer([this] { TimerTick(); });
}

// Clears both flags and stops the timer so that no tick reaches TimerTick while the object is
// being torn down.
TSetupSupporter::~TSetupSupporter()
{
    FCalibrating = false;
    FHelpPending = false;
    FTimerWindow->Stop();
}

QWidget *TSetupSupporter::MainWindow() const
{
    // Null when the parent isn't a widget or is gone; BuildWindows then does nothing.
    return qobject_cast<QWidget *>(parent());
}

QWidget *TSetupSupporter::ClientArea() const
{
    // The header goes on a QMainWindow's central widget, so it sits below the menu bar; any other
    // owner, or one without a central widget, receives it directly.
    QWidget *main = MainWindow();
    if (auto *window = qobject_cast<QMainWindow *>(main); window && window->centralWidget())
        return window->centralWidget();
    return main;
}

void TSetupSupporter::SetOnBeginCalib(TNotifyEvent handler)
{
    // Re-evaluates the timer after the change; while a flag is set this stops and restarts it, so
    // the next tick comes a full interval later.
    FOnBeginCalib = std::move(handler);
    UpdateTimer();
}

void TSetupSupporter::ApplicationIdle(QObject *sender, bool &)
{
    // Unhooks itself first so that later idle moments no longer reach the build.
    if (auto *app = qobject_cast<TApplication *>(sender))
        app->SetOnIdle(nullptr);
    BuildWindows();
}

void TSetupSupporter::BuildWindows()
{
    // Built once: a second call would stack a second header and second windows.
    if (!MainWindow() || FHeaderLabel)
        return;
    // Read once and handed to each piece, so the header, help text and card list all name the same
    // card.
    const QString cardName = CardName();
    BuildHeaderLabel();
    BuildHelpForm(cardName);
    BuildTechForm();
    // Without a card list there is nothing to search, so the header reads as found: for card "ABC"
    // with bSeries set, "ABC Series Settings Program".
    bool found = true;
    if (FOnGetCardString)
        found = BuildPCIForm(cardName);
    FHeaderLabel->setText(HeaderText(cardName, FbSeries, found));
    // The help window is not shown here but on the first timer tick, about 100 ms later.
    FHelpPending = true;
    UpdateTimer();
}

void TSetupSupporter::BuildHeaderLabel()
{
    QWidget *client = ClientArea();
    FHeaderLabel = new QLabel(client);
    FHeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
    FHeaderLabel->setTextFormat(Qt::PlainText); // the card's name comes from its maker
    FHeaderLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FHeaderLabel->setFont(DesignFont(QStringLiteral("Tahoma"), 18, true));
    // Black text is set in the label's own palette rather than taken from the client area.
    QPalette palette = FHeaderLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    FHeaderLabel->setPalette(palette);
    // Aligned to the top edge across the client width, and kept so when the
    // window changes size.
    FHeaderLabel->setGeometry(0, 0, client->width(), FHeaderLabel->fontMetrics().height());
    // Anchoring left and right stretches the label with the client width; its height stays one
    // text line of its own font.
    SetAnchors(FHeaderLabel, TAnchors(akLeft) | akTop | akRight);
    FHeaderLabel->show();
}

void TSetupSupporter::BuildHelpForm(const QString &cardName)
{
    // The help text mentions the installed-cards menu entry on the same condition under which
    // BuildWindows builds that list: OnGetCardString assigned.
    FHelpForm = new THelpForm(MainWindow(), HelpText(FCompanyName, cardName, FbSeries, FMultiPort,
                                                     bool(FOnGetCardString)));
}

void TSetupSupporter::BuildTechForm()
{
    // Only the technical-support and installed-cards windows have their Close buttons wired in
    // this file.
    FTechForm = new TTechForm(MainWindow(), SupportText(FCompanyName, FCallHow));
    ConnectCloseButton(FTechForm->CloseButton);
}

void TSetupSupporter::ConnectCloseButton(QPushButton *button)
{
    // The button is captured so CloseButtonClick can find the window holding it; the connection
    // ends when either object is destroyed.
    connect(button, &QPushButton::clicked, this, [this, button] { CloseButtonClick(button); });
}

bool TSetupSupporter::BuildPCIForm(const QString &cardName)
{
    // The menu entry is added before the form exists; its handler looks the form up through
    // FPCIForm at click time, so this order does no harm.
    AddDisplayPCIEntry(cardName);

    auto *form = new TPCIForm(MainWindow(), cardName);
    FPCIForm = form;
    ConnectCloseButton(form->CloseButton);
    // The list is shown at once, without any action of the user.
    form->show();

    // The card count comes from the driver library; when it didn't load, or GetNumCards is null,
    // cards stays 0 and the list shows "No Card Found".
    LoadDriverLibrary();
    const int cards = DriverLoaded && GetNumCards ? int(GetNumCards()) : 0;
    bool found = false;
    if (cards > 0) {
        form->PCIMemo->clear();
        // Each card index goes to the owner's handler, and empty answers add no line. With two
        // cards answering "" and "ABC at 300", the memo holds only the second line and found is
        // true.
        for (int index = 0; index < cards; ++index) {
            const QString line = FOnGetCardString(this, index);
            if (!line.isEmpty()) {
                form->PCIMemo->appendPlainText(line);
                found = true;
            }
        }
    }
    // Overwrites whatever the memo held when no card gave a line, and makes BuildWindows head the
    // window with "No … Found".
    if (!found)
        form->PCIMemo->setPlainText(QStringLiteral("No Card Found"));
    return found;
}

void TSetupSupporter::AddDisplayPCIEntry(const QString &cardName)
{
    // The menu bar is the QMainWindow's menu widget, or, for other owners, a QMenuBar that is a
    // direct child; with neither, no entry is added.
    QMenuBar *menuBar = nullptr;
    if (auto *window = qobject_cast<QMainWindow *>(MainWindow()))
        menuBar = qobject_cast<QMenuBar *>(window->menuWidget());
    else if (MainWindow())
        menuBar = MainWindow()->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (!menuBar)
        return;
    QMenu *fileMenu = nullptr;
    // The File menu is found by its exact caption "&File", ampersand included; a menu bar without
    // it gets no entry.
    for (QAction *item : menuBar->actions()) {
        if (item->text() == QStringLiteral("&File")) {
            fileMenu = item->menu();
            break;
        }
    }
    if (!fileMenu)
        return;
    // Parented to the File menu, so it is deleted with it.
    auto *entry = new QAction(
        QStringLiteral("Display ") + cardName + QStringLiteral(" Cards Installed"), fileMenu);
    entry->setObjectName(QStringLiteral("DisplayPCI"));
    connect(entry, &QAction::triggered, this, [this, entry] { DisplayPCIClick(entry); });
    const QList<QAction *> existing = fileMenu->actions();
    // Inserted before the current first action, so it becomes the top entry; an empty menu simply
    // receives it.
    fileMenu->insertAction(existing.isEmpty() ? nullptr : existing.first(), entry);
}

void TSetupSupporter::CloseButtonClick(QObject *sender)
{
    // sender is the Close button, and window() climbs to the top-level window holding it, which is
    // hidden, not closed or deleted.
    if (auto *control = qobject_cast<QWidget *>(sender))
        control->window()->hide();
}

void TSetupSupporter::DisplayPCIClick(QObject *)
{
    // FPCIForm is a guarded pointer, null if the list was never built or its window was deleted.
    if (!FPCIForm)
        return;
    FPCIForm->show();
    FPCIForm->raise();
    // Raising and activating bring an already visible but covered list to the front.
    FPCIForm->activateWindow();
}

void TSetupSupporter::UpdateTimer()
{
    // Stops unconditionally first, so afterwards the timer runs exactly when FCalibrating or
    // FHelpPending is set.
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
    // Help comes first: the tick that shows it runs no calibration pass, and UpdateTimer then
    // keeps ticking only if a cycle is running.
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
        // The caught exception goes on to TimerTick's caller only after the cycle has stopped.
        throw;
    }
    FInPass = false;
}

void TSetupSupporter::SetCalibrating(bool value)
{
    // Setting the current value again is a no-op, so it does not restart the timer's interval.
    if (value == FCalibrating)
        return;
    FCalibrating = value;
    UpdateTimer();
}

void TSetupSupporter::EndCalibration()
{
    // With ChangeButtons set, every channel button gets the start handler back and the caption
    // "Start"; the click lambdas read ButtonClick at click time, so the change takes effect at
    // once.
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
    const QString line = QStringLiteral("Channel ") + QString::number(channel) + QChar('\t') + text;
    for (const TChannelDisplay &display : std::as_const(FChannelDisplays)) {
        if (display.LineList)
            ReplaceLine(display.LineList, channel, line);
    }
}

bool TSetupSupporter::AddChannelDisplay(QWidget *lineList, QAbstractButton *channelButton,
                                        QWidget *hiddenControl, TNotifyEvent buttonClick)
{
    // Registration is capped at MaxChannelDisplays; a refused display gets no button connection.
    if (FChannelDisplays.size() >= MaxChannelDisplays)
        return false;
    // An index is captured rather than a pointer, because appending can move the vector's
    // elements.
    const int index = int(FChannelDisplays.size());
    FChannelDisplays.append({lineList, channelButton, hiddenControl, std::move(buttonClick)});
    if (channelButton) {
        // The display list only grows, so the index stays valid.
        connect(channelButton, &QAbstractButton::clicked, this, [this, index, channelButton] {
            // Copied before the call, so a handler that replaces this entry's ButtonClick or
            // registers another display doesn't destroy the running function.
            const TNotifyEvent handler = FChannelDisplays[index].ButtonClick;
            if (handler)
                handler(channelButton);
        });
    }
    return true;
}

void TSetupSupporter::CalibrationPass()
{
    // OnBeginCalib is called at the start of every pass, not once per cycle.
    if (FOnBeginCalib)
        FOnBeginCalib(this);
    // Without a channel handler the cycle stops before the message box opens, so ticks arriving
    // while it is open run no pass; EndCalibration then resets the buttons.
    if (!FOnGetCalibString) {
        SetCalibrating(false);
        ShowMessageBox(
            QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."),
            QStringLiteral("OnGetCalibString Not Assigned"),
            MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND | MB_TOPMOST);
        EndCalibration();
        return;
    }
    // Hidden on every pass, so a control shown again between ticks is hidden by the next pass.
    for (const TChannelDisplay &display : std::as_const(FChannelDisplays)) {
        if (display.HiddenControl)
            display.HiddenControl->hide();
    }
    // Starts true and stays so unless some channel's handler clears it; with Channels set to 0 no
    // handler runs and the pass counts as a total failure.
    bool itsAllBad = true;
    // Copied, so that a handler replacing itself does not destroy the running call.
    const TCalibEvent handler = FOnGetCalibString;
    // Channels run from 0 to FChannels - 1, and each line is written as soon as its text arrives.
    for (int channel = 0; channel < FChannels; ++channel) {
        const QString text = handler(this, quint8(channel), itsAllBad);
        PutChannelLine(quint8(channel), text);
    }
    // One good channel is enough for the pass to count as working; the cycle then waits for the
    // next tick.
    if (!itsAllBad)
        return;
    // The cycle stops before the box opens so no pass runs under it; Retry restarts it for the
    // next tick, while Cancel, the default button, ends it and resets the buttons.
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

// Assembles the RTF for the help window from pieces: company and card name in the bold title, "
// Series" after the name when series is set, the multi-port note only with multiPort, and the File
// menu hint only with listsCards.
QString TSetupSupporter::HelpText(const QString &companyName, const QString &cardName, bool series,
                                  bool multiPort, bool listsCards)
{
    QString text;
    // \cf1, \cf2 and \cf3 pick the yellow, blue and red entries of the colour table declared here,
    // so each circle colour is named in its own colour; \fs sizes are in half-points.
    text += QStringLiteral(
                "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2"
                "\\fcharset0 Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255"
                "\\blue64;\\red64\\green64\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1"
                "\\pard\\f0\\fs32\\cf0") +
            CR_LF + QStringLiteral("{\\b ");
    text += companyName + QStringLiteral(" ") + cardName;
    if (series)
        text += QStringLiteral(" Series");
    text += QStringLiteral(" Settings Program}\\par\\par\\fs24") + CR_LF;
    text += QStringLiteral("This program will help you configure the option jumpers and "
                           "settings associated with this product. You should have the product "
                           "in-hand when first using this program.\\par\\par") +
            CR_LF;
    text += QStringLiteral("{\\cf1\\fs24\\b Yellow circles} provide information on configuring "
                           "jumpers and switches.\\par\\par") +
            CR_LF;
    text += QStringLiteral("{\\cf2\\fs24\\b Blue circles} are informational only. They provide "
                           "information on standard and optional features of the product "
                           "family.\\par\\par") +
            CR_LF;
    text += QStringLiteral("{\\cf3\\fs24\\b Red circles} handle calibration and types of "
                           "configuration that require actually controlling the hardware "
                           "device. Run this settings program again once the card is "
                           "installed. ");
    text += QStringLiteral("Repeat the {\\cf1 setup circles} (using the same settings) to "
                           "configure this program, then perform the {\\cf3 calibration "
                           "circles}.\\par\\par") +
            CR_LF;
    text += QStringLiteral("Mouse over the highlight circles to see configuration or "
                           "information popups for {\\cf1 setup}, {\\cf2 features}, and {\\cf3 "
                           "calibration}. Click a highlight circle to make its popup remain "
                           "on-screen. ");
    text += QStringLiteral("You can have all or as many of these popups onscreen at the same "
                           "time as you desire.\\par\\par") +
            CR_LF;
    if (multiPort) {
        text += QStringLiteral("{\\fs32\\b Note:} Make sure to set the jumpers for each option "
                               "group \\emdash  the configuration options for each port are "
                               "handled identically; ");
        text += QStringLiteral("this program only shows the setup once, but you need to "
                               "perform this setup for each group of options on your "
                               "device.\\par\\par") +
                CR_LF;
    }
    if (listsCards) {
        text += QStringLiteral("To see a list of ") + cardName +
                QStringLiteral(" cards installed, click \"Display ") + cardName +
                QStringLiteral(" Cards Installed\" under the File menu.\\par\\par") + CR_LF;
    }
    // Closes the group opened by "{\rtf1" at the start.
    text += QStringLiteral("}");
    return text;
}

QString TSetupSupporter::SupportText(const QString &companyName, const QString &callHow)
{
    // Plain text for the support memo: two CR_LF put a blank line between the paragraphs, and
    // companyName appears in both.
    return QStringLiteral("There are several ways to get technical support. First and fastest "
                          "is to skim the relevant sections of the manual. However, some "
                          "questions require personal assistance, and ") +
           companyName + QStringLiteral(" stands ready to provide that help. You can call us ") +
           callHow + QStringLiteral(" for any of your product questions.") + CR_LF + CR_LF +
           QStringLiteral("In order to provide the best and fastest support possible, we ask "
                          "that you be at your computer when you call, and have the ") +
           companyName + QStringLiteral(" product manual and Software Master CD at hand.");
}

QString TSetupSupporter::HeaderText(const QString &cardName, bool series, bool found)
{
    // For card "ABC": found gives "ABC Series Settings Program" with series and "ABC Settings
    // Program" without; not found gives "No ABC Series Card Found" with series and just "No ABC
    // Found" without.
    if (found)
        return cardName + (series ? QStringLiteral(" Series") : QString()) +
               QStringLiteral(" Settings Program");
    return QStringLiteral("No ") + cardName +
           (series ? QStringLiteral(" Series Card") : QString()) + QStringLiteral(" Found");
}
