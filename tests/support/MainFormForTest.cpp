/*
 * Builds the main form over reset or existing scene globals and takes it down again. The caller
 * owns the form while Application holds a plain pointer to it, so DestroyMainForm clears that
 * pointer before the form is deleted.
 */
#include "tests/support/MainFormForTest.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interaction/Mouse.h"
#include "platform/Application.h"
#include "scene/SceneState.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/MessageRecorder.h"

std::unique_ptr<TfrmGL> CreateMainForm()
{
    ResetSceneStateToLoadValues();
    ResetDragStateToLoadValues();
    return CreateMainFormOverSceneState();
}

std::unique_ptr<TfrmGL> CreateMainFormOverSceneState()
{
    Application->Initialize();
    // Cleared before the form exists, so the texts checked afterwards come from this start-up
    // alone.
    MessageRecorder::Clear();
    auto form = std::make_unique<TfrmGL>();
    Application->MainForm = form.get();
    Application->Adopt(*form);
    form->DoCreate();
    return form;
}

// Fills a reference instead of returning the form because GoogleTest's ASSERT macros need a
// function returning void.
void CreateMainFormInAssetFolder(std::unique_ptr<TfrmGL>& Form)
{
    ASSERT_TRUE(EnterAssetFolder());
    Form = CreateMainForm();
    ASSERT_EQ(MessageRecorder::Texts(), std::vector<std::string>{}) << "start-up reported errors";
}

void DestroyMainForm(std::unique_ptr<TfrmGL>& Form)
{
    if (!Form) return;
    Form->DoDestroy();
    Application->MainForm = nullptr;
    Form.reset();
}
