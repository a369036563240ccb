/*
 * Sets up a recogniser's starting restrictions and gives its OCR instance back to the shared ones
 * when it is destroyed.
 */
#include "engine/api/EngineObjects.h"

#include <string>
#include <utility>

#include "engine/api/ConfigurationBlock.h"
#include "engine/core/SharedRecognizers.h"

namespace engine {

RecognizerObject::RecognizerObject(bool uppercase) : uppercase(uppercase)
{
    if (uppercase) {
        // The uppercase recogniser is restricted even before block B arrives.
        static const unsigned char blockB[] = KX_CONFIG_BLOCK_B_BYTES;
        ApplyConfigurationBlock(std::string(reinterpret_cast<const char*>(blockB), sizeof blockB), *this);
    }
}

RecognizerObject::~RecognizerObject()
{
    HandBackOcr();
}

void RecognizerObject::HandBackOcr()
{
    // The instance is returned together with the model it was taken for, so callers must do this
    // before they replace model.
    if (ocr != nullptr && model != nullptr) {
        ReturnLineOcr(*model, std::move(ocr));
    }
}

}  // namespace engine
