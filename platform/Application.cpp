// What the application does on every backend: the one application object, its title and its reports
// of exceptions. The message loop and the start of the window system are the backend's
// (sdl2/Application.cpp, web/Application.cpp).
#include "platform/Application.h"

#include <cctype>
#include <cstdio>

#include "platform/Exceptions.h"
#include "platform/MessageBox.h"

namespace {
TApplication TheApplication;
}  // namespace

TApplication* Application = &TheApplication;

std::string TitleFromProgramPath(const std::string& Path)
{
    // Without a slash the whole path is the name. The cut is at the first dot, so
    // "/opt/My.Tool.bin" gives "My".
    const size_t slash = Path.find_last_of('/');
    std::string name = slash == std::string::npos ? Path : Path.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    // Starts at 1 to keep the first letter as it is. The cast to unsigned char is needed because
    // tolower is undefined for negative values other than EOF.
    for (size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

void TApplication::Adopt(TForm& Form)
{
    // The form keeps a pointer to this application, which must therefore outlive any handler the
    // form runs.
    Form.HandlerGuard = [this](const std::function<void()>& Handler) { Guard(Handler); };
}

void TApplication::ShowException(const std::exception& E)
{
    const std::string text = MessageWithFullStop(MessageOf(E));
    std::fprintf(stderr, "%s: %s\n", Title.c_str(), WithPlace(E, text).c_str());
    // Flushed before the box opens, since the box blocks until it is answered.
    std::fflush(stderr);
    ShowMessageBox({Title, text, TMessageIcon::Error, MainForm});
}

void TApplication::Guard(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const EPlatformFatal&) {
        // Passed on to the caller instead of being reported, so the loop does not carry on after
        // it.
        throw;
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
}

void TApplication::PaintAndTickDueTimers()
{
    if (MainForm->PaintRequested() && !MainForm->CloseRequested()) MainForm->DoPaintRequest();

    // Read once for the whole pass, so time spent in one timer's handler does not make a later
    // timer due in the same pass.
    const std::int64_t now = TimerClock();
    for (const auto& timer : MainForm->Timers()) {
        // Checked before each timer, because the handler of the one before may have asked the form
        // to close.
        if (MainForm->CloseRequested()) break;
        if (timer->TickIfDue(now))
            Guard([&] {
                if (timer->OnTimer) timer->OnTimer(MainForm);
            });
    }
}

void ShowMessage(const std::string& Text)
{
    ShowMessageBox({Application->Title, Text, TMessageIcon::None, Application->MainForm});
}
