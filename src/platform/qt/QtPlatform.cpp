#include "platform/qt/QtPlatform.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "framework/LinkedResources.h"
#include "platform/qt/QtButton.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtIcon.h"
#include "platform/qt/QtMemo.h"
#include "platform/qt/QtNativeCall.h"
#include "platform/qt/QtWindow.h"

namespace Framework {

namespace {

// Calls back after the first paint of each window it watches is done. It
// watches the forms' windows alone, not every object of the program, whose
// every event would pass it until then.
class TFirstPaintWatcher : public QObject {
public:
    explicit TFirstPaintWatcher(std::function<void()> OnPainted) : FOnPainted(std::move(OnPainted)) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint) {
            Watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, FOnPainted, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> FOnPainted;
};

// Where a symbolic link points, or nothing when it cannot be read.
std::string LinkTarget(const char* Link)
{
    std::string Target(256, '\0');
    for (;;) {
        const ssize_t Length = readlink(Link, Target.data(), Target.size());
        if (Length < 0)
            return {};
        if (static_cast<std::size_t>(Length) < Target.size()) {
            Target.resize(static_cast<std::size_t>(Length));
            return Target;
        }
        // It may have been cut short: try again with room to spare.
        Target.resize(Target.size() * 2);
    }
}

} // namespace

TQtPlatform::TQtPlatform(int& Argc, char** Argv, int StartupShowCommand)
    : FProgramName(Argc > 0 && Argv[0] && *Argv[0] ? Argv[0] : "rowmirror"),
      FQtArgv{FProgramName.data(), nullptr},
      FApp(FQtArgc, FQtArgv),
      FStartupShowCommand(StartupShowCommand)
{
    FStartup.Done();
    FCloseSignals.Watch();
    QApplication::setQuitOnLastWindowClosed(false);
    FFirstPaintWatcher = std::make_unique<TFirstPaintWatcher>([this] {
        FWindowPainted = true;
        InstallIcon();
    });
}

TQtPlatform::~TQtPlatform() = default;

std::unique_ptr<INativeWindow> TQtPlatform::CreateFormWindow(TNativeWindowEvents Events)
{
    TQtCall Call;
    auto Window = std::make_unique<TQtWindow>(FHub, std::move(Events));
    if (!FWindowPainted)
        Window->QtWidget()->installEventFilter(FFirstPaintWatcher.get());
    return Window;
}

std::unique_ptr<INativeButton> TQtPlatform::CreateButton(INativeWindow& Parent, TNativeButtonEvents Events)
{
    TQtCall Call;
    return std::make_unique<TQtButton>(FHub, WidgetOf(Parent), std::move(Events));
}

std::unique_ptr<INativeMemo> TQtPlatform::CreateMemo(INativeWindow& Parent, const TMemoStyle& Style)
{
    TQtCall Call;
    return std::make_unique<TQtMemo>(FHub, WidgetOf(Parent), Style);
}

int TQtPlatform::ScreenPixelsPerInch() const
{
    TQtCall Call;
    QScreen* Screen = QGuiApplication::primaryScreen();
    return Screen ? qRound(Screen->logicalDotsPerInchY()) : 96;
}

// The screen that holds most of the frame, as on Windows, or the one
// nearest its middle when it lies on none. Wide arithmetic: a form may
// state any 32-bit bounds.
TBounds TQtPlatform::WorkAreaAt(const TBounds& Frame) const
{
    TQtCall Call;
    const std::int64_t Left = Frame.Left, Top = Frame.Top;
    const std::int64_t Right = Left + std::max(Frame.Width, 1), Bottom = Top + std::max(Frame.Height, 1);
    const double MiddleX = (double(Left) + double(Right)) / 2, MiddleY = (double(Top) + double(Bottom)) / 2;
    QScreen* Best = nullptr;
    std::int64_t BestArea = 0;
    double BestDistance = 0;
    for (QScreen* Screen : QGuiApplication::screens()) {
        const QRect G = Screen->geometry();
        const std::int64_t ScreenRight = std::int64_t{G.x()} + G.width(),
                           ScreenBottom = std::int64_t{G.y()} + G.height();
        const std::int64_t Across = std::min(Right, ScreenRight) - std::max<std::int64_t>(Left, G.x());
        const std::int64_t Down = std::min(Bottom, ScreenBottom) - std::max<std::int64_t>(Top, G.y());
        const std::int64_t Area = Across > 0 && Down > 0 ? Across * Down : 0;
        const double OffX = MiddleX - std::clamp(MiddleX, double(G.x()), double(ScreenRight));
        const double OffY = MiddleY - std::clamp(MiddleY, double(G.y()), double(ScreenBottom));
        const double Distance = OffX * OffX + OffY * OffY;
        if (!Best || Area > BestArea || (BestArea == 0 && Area == 0 && Distance < BestDistance)) {
            Best = Screen;
            BestArea = Area;
            BestDistance = Distance;
        }
    }
    if (!Best)
        return {};
    const QRect Area = Best->availableGeometry();
    return {Area.x(), Area.y(), Area.width(), Area.height()};
}

int TQtPlatform::TextHeight(const TFontData& Font) const
{
    TQtCall Call;
    return QFontMetrics(ToQFont(Font)).height();
}

void TQtPlatform::ShowMessageBox(std::string_view Text, std::string_view Caption, TMessageIcon Icon)
{
    TQtCall Call;
    InstallIcon();
    QMessageBox::Icon BoxIcon = QMessageBox::Critical;
    if (Icon == TMessageIcon::Warning)
        BoxIcon = QMessageBox::Warning;
    else if (Icon == TMessageIcon::Information)
        BoxIcon = QMessageBox::Information;
    QMessageBox Box(BoxIcon, ToQString(Caption), ToQString(Text), QMessageBox::Ok, QApplication::activeWindow());
    Box.setTextFormat(Qt::PlainText);
    Box.exec();
}

void TQtPlatform::LoadApplicationIcon(std::string_view ResourceName)
{
    TQtCall Call;
    auto Icon = FindLinkedResource("ICON", ResourceName);
    if (!Icon)
        return;
    FPendingIcon.assign(Icon->begin(), Icon->end());
    if (FWindowPainted)
        InstallIcon();
}

void TQtPlatform::InstallIcon()
{
    if (FPendingIcon.empty())
        return;
    // An icon that does not decode leaves the default one; it is no reason to fail.
    QIcon Icon;
    for (const QImage& Image : IconImages(FPendingIcon))
        Icon.addPixmap(QPixmap::fromImage(Image));
    if (!Icon.isNull())
        QApplication::setWindowIcon(Icon);
    // Cleared after a failed decode too, so the same bytes are not tried again.
    FPendingIcon.clear();
}

void TQtPlatform::RunEventLoop()
{
    TQtCall Call;
    QApplication::exec();
}

void TQtPlatform::Quit()
{
    TQtCall Call;
    QCoreApplication::exit(0);
}

std::optional<std::span<const std::uint8_t>> TQtPlatform::ResourceData(std::string_view Type,
                                                                       std::string_view Name) const
{
    return FindLinkedResource(Type, Name);
}

std::string TQtPlatform::ExecutableFileName() const
{
    TQtCall Call;
    // The name as the file system holds it: Qt finds no file for a name that
    // is not UTF-8 and would give nothing. Only '/' separates folders here.
    std::string Path = LinkTarget("/proc/self/exe");
    if (Path.empty())
        return ToStdString(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    std::string_view Name = std::string_view(Path).substr(Path.rfind('/') + 1);
    return QString::fromUtf8(Name.data(), static_cast<qsizetype>(Name.size())).toStdString();
}

std::string TQtPlatform::LowerCase(std::string_view Text) const
{
    TQtCall Call;
    return ToStdString(ToQString(Text).toLower());
}

} // namespace Framework
