#include "tests/support/MainFormForTest.h"

#include <cstdlib>
#include <filesystem>

#include "interaction/SceneState.h"
#include "tests/support/MessageRecorder.h"

std::unique_ptr<TfrmGL> CreateMainForm()
{
    Application->Initialize();
    ResetSceneStateToLoadValues();
    MessageRecorder::Clear();
    auto form = std::make_unique<TfrmGL>();
    Application->MainForm = form.get();
    form->DoCreate();
    return form;
}

void DestroyMainForm(std::unique_ptr<TfrmGL>& Form)
{
    if (!Form) return;
    Form->DoDestroy();
    Application->MainForm = nullptr;
    Form.reset();
}

bool EnterAssetFolder()
{
    const char* assets = std::getenv("WALKTHROUGH_ASSETS");
    if (!assets || !std::filesystem::exists(std::filesystem::path(assets) / "Tor3.gms")) return false;
    std::filesystem::current_path(assets);
    return true;
}
