/*
 * Each function registers one scene's builder with the SceneManager.
 */
#pragma once

namespace convoy::content {

void RegisterInitScene();
void RegisterMainStageScene();

} // namespace convoy::content
