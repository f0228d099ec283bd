/*
 * Looks the label's sentence up once, at creation, so ProcessingText must already be assigned by
 * then.
 */
#include "Scripts/Common/UI/ProcessingManager.h"

#include "Scripts/Common/LanguageManager.h"

PLATFORM_REGISTER_COMPONENT(ProcessingManager) { type.Field("ProcessingText", &ProcessingManager::ProcessingText); }

void ProcessingManager::OnCreate() {
    ProcessingText->SetText(Quorvane::LanguageManager::Instance().Sentences().At("Processing"));
}
