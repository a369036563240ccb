/*
 * Rewrites engine markers one digit at a time.
 */
#include "recognition/CircledDigitMarkers.h"

#include "ink/text/TextUtilities.h"

void ReplaceCircledDigitMarkers(std::u16string& text)
{
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        const char16_t marker[] = {0xDB80, 0xDC00, digit, 0xDB80, 0xDC01};
        // Digit 3 gives 0x2460 + 2 = 0x2462.
        const char16_t circled = static_cast<char16_t>(0x2460 + (digit - u'1'));
        ReplaceAll(text, std::u16string_view(marker, 5), std::u16string_view(&circled, 1));
    }
}
