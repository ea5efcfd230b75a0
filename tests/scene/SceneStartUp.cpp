/*
 * Sets the door, level and lift globals before the steps that load files, so an exception from
 * LoadModels leaves those set but CameraYaw and SkinTexture untouched.
 */
#include "tests/scene/SceneStartUp.h"

#include <memory>

#include <GL/gl.h>

#include "models/TextureGL.h"
#include "scene/DisplayLists.h"
#include "scene/SceneState.h"

void StartSceneAsTheMainFormDoes(const TMessageSink& Sink)
{
    DoorAngle3 = 0;
    FloorLevel = UpperLevel;
    LiftOffset = 0.0;
    DoorAngle1 = 0;

    glShadeModel(GL_FLAT);
    glDisable(GL_FOG);

    SetFixedStateAndCompileLists();

    LoadModels(Sink);

    CameraYaw = 0;

    SkinTexture = std::make_unique<TTextureGL>();
    SkinTexture->LoadFromFile("casual02_m_251.bmp");
}
