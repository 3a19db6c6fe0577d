#include "platform/qt/QtPlatform.h"

#include <QFontMetrics>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

#include "platform/qt/QtButton.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtMemo.h"
#include "platform/qt/QtWindow.h"

std::optional<std::string> TQtPlatform::DisplayProblem()
{
    // Other platforms (offscreen, wayland, ...) report their own problems;
    // only X11 makes Qt abort when the display is missing.
    const char* Requested = std::getenv("QT_QPA_PLATFORM");
    if (Requested && *Requested && !std::string_view(Requested).starts_with("xcb"))
        return std::nullopt;
    if (!Requested || !*Requested) {
        const char* Wayland = std::getenv("WAYLAND_DISPLAY");
        if (Wayland && *Wayland)
            return std::nullopt;
    }
    const char* Display = std::getenv("DISPLAY");
    if (!Display || !*Display)
        return std::string("no display: DISPLAY is not set");
    xcb_connection_t* Connection = xcb_connect(nullptr, nullptr);
    bool Failed = xcb_connection_has_error(Connection) != 0;
    xcb_disconnect(Connection);
    if (Failed)
        return "cannot connect to display " + std::string(Display);
    return std::nullopt;
}

TQtPlatform::TQtPlatform(int& Argc, char** Argv, int StartupShowCommand)
    : FApp(Argc, Argv), FStartupShowCommand(StartupShowCommand)
{
    QApplication::setQuitOnLastWindowClosed(false);
}

TQtPlatform::~TQtPlatform() = default;

std::unique_ptr<INativeWindow> TQtPlatform::CreateWindow(TNativeWindowEvents Events)
{
    return std::make_unique<TQtWindow>(FHub, std::move(Events));
}

std::unique_ptr<INativeButton> TQtPlatform::CreateButton(INativeWindow& Parent, TNativeButtonEvents Events)
{
    return std::make_unique<TQtButton>(FHub, WidgetOf(Parent), std::move(Events));
}

std::unique_ptr<INativeMemo> TQtPlatform::CreateMemo(INativeWindow& Parent)
{
    return std::make_unique<TQtMemo>(FHub, WidgetOf(Parent));
}

int TQtPlatform::ScreenPixelsPerInch() const
{
    QScreen* Screen = QGuiApplication::primaryScreen();
    return Screen ? qRound(Screen->logicalDotsPerInchY()) : 96;
}

int TQtPlatform::TextHeight(const TFontData& Font) const
{
    return QFontMetrics(ToQFont(Font)).height();
}

void TQtPlatform::ShowMessageBox(std::string_view Text, std::string_view Caption, TMessageIcon Icon)
{
    QMessageBox::Icon BoxIcon = QMessageBox::Critical;
    if (Icon == TMessageIcon::Warning)
        BoxIcon = QMessageBox::Warning;
    else if (Icon == TMessageIcon::Information)
        BoxIcon = QMessageBox::Information;
    QMessageBox Box(BoxIcon, ToQString(Caption), ToQString(Text), QMessageBox::Ok, QApplication::activeWindow());
    Box.setTextFormat(Qt::PlainText);
    Box.exec();
}

void TQtPlatform::SetApplicationIcon(std::span<const std::uint8_t> Icon)
{
    QPixmap Picture;
    // An icon that does not decode leaves the default one; it is no reason to fail.
    if (Picture.loadFromData(Icon.data(), static_cast<uint>(Icon.size()), "ICO"))
        QApplication::setWindowIcon(QIcon(Picture));
}

void TQtPlatform::RunEventLoop()
{
    QApplication::exec();
}

void TQtPlatform::Quit()
{
    QCoreApplication::exit(0);
}

std::string TQtPlatform::ExecutablePath() const
{
    return ToStdString(QCoreApplication::applicationFilePath());
}
