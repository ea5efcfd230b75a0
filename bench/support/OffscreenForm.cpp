/*
 * Builds a form whose size is set before DoCreate; the caller owns it, while Application->MainForm
 * merely points to it.
 */
#include "bench/support/OffscreenForm.h"

#include "platform/Application.h"

std::unique_ptr<TfrmGL> MakeForm(int Width, int Height)
{
    auto form = std::make_unique<TfrmGL>();
    form->Width = Width;
    form->Height = Height;
    Application->MainForm = form.get();
    Application->Adopt(*form);
    form->DoCreate();
    form->FormResize(form.get());
    return form;
}
