// Start-up loads the sofa, the animated model and the skin texture, in that order; a missing file stops
// start-up at its step and leaves what was made before it.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "models/Mesh.h"
#include "models/TextureGL.h"
#include "platform/Application.h"
#include "scene/SceneState.h"
#include "tests/models/Fixtures.h"
#include "tests/support/MainFormForTest.h"
#include "tests/support/MessageRecorder.h"

namespace {
// The pointer is tested before the list behind it, so a model whose load failed counts as having
// no frames whether the list is missing or empty.
bool HasFrames(const TGLMultyMesh& Model) { return Model.Meshes && !Model.Meshes->empty(); }
// A texture object can exist without a picture, so both sizes and the pixel data are checked
// rather than the pointer to the object.
bool HasImage(const TTextureGL& Texture) { return Texture.Width > 0 && Texture.Height > 0 && !Texture.Data.empty(); }

// Each test works on its own copy of the assets, because some remove, rename or overwrite files.
// The copy becomes the current folder, where start-up looks for its files by bare name. The form
// is made later, by the test itself, once the files are as it wants them.
class StartUp : public testing::Test {
protected:
    void SetUp() override
    {
        // A broken asset build fails here, as in every other start-up test, rather than passing unseen.
        const char* assets = std::getenv("WALKTHROUGH_ASSETS");
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs;
        // Previous is then empty, which is why TearDown checks it before going back.
        ASSERT_TRUE(assets && std::filesystem::exists(std::filesystem::path(assets) / "Tor3.gms"))
            << "the generated assets are needed: no Tor3.gms in WALKTHROUGH_ASSETS=\"" << (assets ? assets : "") << "\"";
        for (const auto& entry : std::filesystem::directory_iterator(assets))
            std::filesystem::copy_file(entry.path(), Folder.Folder() / entry.path().filename());
        Previous = std::filesystem::current_path();
        std::filesystem::current_path(Folder.Folder());
    }
    void TearDown() override
    {
        DestroyMainForm(Form);
        ResetSceneStateToLoadValues();
        // Leaves the temporary folder before the Folder member is destroyed, which happens after
        // TearDown.
        if (!Previous.empty()) std::filesystem::current_path(Previous);
    }
    // Runs the form's creation with File taken away (none when empty).
    void CreateFormWithout(const std::string& File)
    {
        // Has to come before CreateMainForm, since the loading happens during the form's creation.
        if (!File.empty()) std::filesystem::remove(Folder.Folder() / File);
        Form = CreateMainForm();
    }

    TempFolder Folder;
    std::filesystem::path Previous;
    std::unique_ptr<TfrmGL> Form;
};
}  // namespace

TEST_F(StartUp, LoadsBothModelsWithTheirFlagsAndTheSkinTexture)
{
    CreateFormWithout("");
    EXPECT_TRUE(MessageRecorder::Texts().empty());
    ASSERT_TRUE(SofaMesh && AnimatedMesh && SkinTexture);
    EXPECT_TRUE(HasFrames(*SofaMesh));
    EXPECT_TRUE(SofaMesh->FitToExtent);
    EXPECT_FALSE(SofaMesh->Smooth);
    EXPECT_FALSE(SofaMesh->Animated);
    EXPECT_TRUE(HasFrames(*AnimatedMesh));
    EXPECT_TRUE(AnimatedMesh->FitToExtent);
    EXPECT_TRUE(AnimatedMesh->Smooth);
    EXPECT_TRUE(AnimatedMesh->Animated);
    EXPECT_TRUE(HasImage(*SkinTexture));
}

TEST_F(StartUp, WithoutTheSofaNeitherTheAnimatedModelNorTheTextureIsMade)
{
    // The sofa object is made before its file is read, so after the failure it exists but has no
    // frames. The error ends the loading there, which is why the two later pointers stay null.
    CreateFormWithout("Диван.gms");
    EXPECT_EQ(MessageRecorder::Texts(), std::vector<std::string>{"File not found."});
    ASSERT_TRUE(SofaMesh);
    EXPECT_FALSE(HasFrames(*SofaMesh));
    EXPECT_FALSE(AnimatedMesh);
    EXPECT_FALSE(SkinTexture);
}

TEST_F(StartUp, WithoutTheAnimatedModelNoFlagIsSetAndNoTextureIsMade)
{
    // The sofa has loaded, yet its FitToExtent is still false: the flags of both models are set
    // after both loads have succeeded, not after each one.
    CreateFormWithout("Tor3.gms");
    EXPECT_EQ(MessageRecorder::Texts(), std::vector<std::string>{"File not found."});
    ASSERT_TRUE(SofaMesh && AnimatedMesh);
    EXPECT_TRUE(HasFrames(*SofaMesh));
    EXPECT_FALSE(SofaMesh->FitToExtent);
    EXPECT_FALSE(HasFrames(*AnimatedMesh));
    EXPECT_FALSE(AnimatedMesh->FitToExtent);
    EXPECT_FALSE(AnimatedMesh->Smooth);
    EXPECT_FALSE(AnimatedMesh->Animated);
    EXPECT_FALSE(SkinTexture);
}

TEST_F(StartUp, WithoutTheSkinEverythingElseIsInPlace)
{
    // The skin comes last, so its failure leaves the models and their flags complete; the texture
    // object exists but holds no picture.
    CreateFormWithout("casual02_m_251.bmp");
    EXPECT_EQ(MessageRecorder::Texts(), std::vector<std::string>{"Cannot open file casual02_m_251.bmp."});
    ASSERT_TRUE(SofaMesh && AnimatedMesh && SkinTexture);
    EXPECT_TRUE(AnimatedMesh->Animated);
    EXPECT_TRUE(SofaMesh->FitToExtent);
    EXPECT_FALSE(HasImage(*SkinTexture));
}

TEST_F(StartUp, TheSofaIsFoundWhateverTheCaseOfItsFileName)
{
    // Both the stem and the extension change case, and the stem is Cyrillic, so a comparison that
    // folds ASCII letters alone would not find the file.
    std::filesystem::rename(Folder.Folder() / "Диван.gms", Folder.Folder() / "ДИВАН.GMS");
    CreateFormWithout("");
    EXPECT_TRUE(MessageRecorder::Texts().empty());
    ASSERT_TRUE(SofaMesh);
    EXPECT_TRUE(HasFrames(*SofaMesh));
}

// The reader's message about a model is the program's message box, as ShowMessage shows it: the
// application's title as caption, no icon, the main form as owner; start-up goes on past it.
TEST_F(StartUp, AModelWhoseTextureIsNotPresentShowsTheReadersMessageInABoxAndStartUpGoesOn)
{
    // Replaces the copied model with one triangle and a texture section whose two counts are 0.
    // The reader reports this through the message callback instead of raising an error, so the
    // frame is kept, TexturePresent stays false, and the flags and the skin still follow.
    Folder.Write("Tor3.gms", GmsTriangle() + "New Texture:\nnumtverts numtfaces\n0 0\nTexture coordinates:\n");
    CreateFormWithout("");
    // Fatal on a wrong count, because front() on an empty list is undefined.
    ASSERT_EQ(MessageRecorder::Boxes().size(), 1u);
    const TMessageBoxRequest& box = MessageRecorder::Boxes().front();
    EXPECT_EQ(box.Text, "Texture not present!");
    EXPECT_EQ(box.Caption, Application->Title);
    EXPECT_EQ(box.Icon, TMessageIcon::None);
    EXPECT_EQ(box.Owner, Form.get());
    ASSERT_TRUE(AnimatedMesh && SkinTexture);
    EXPECT_TRUE(HasFrames(*AnimatedMesh));
    EXPECT_FALSE(AnimatedMesh->TexturePresent);
    EXPECT_TRUE(AnimatedMesh->Animated);
    EXPECT_TRUE(HasImage(*SkinTexture));
}
