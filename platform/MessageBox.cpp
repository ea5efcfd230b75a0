// The handler tests put in place of the real box; without one, the backend's own box (ModalBox.h).
#include "platform/MessageBox.h"

#include "platform/ModalBox.h"

namespace {
TMessageBoxHandler& Handler()
{
    static TMessageBoxHandler handler;
    return handler;
}
}  // namespace

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler NewHandler)
{
    TMessageBoxHandler old = std::move(Handler());
    Handler() = std::move(NewHandler);
    return old;
}

void ShowMessageBox(const TMessageBoxRequest& Request)
{
    if (Handler())
        Handler()(Request);
    else
        ShowModalBox(Request);
}
