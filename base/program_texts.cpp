/*
 * Frees both texts' storage by swapping each with an empty string.
 */
#include "base/program_texts.h"

namespace quillo {

void ProgramTexts::release()
{
    std::string().swap(pageText);
    std::string().swap(latestVersion);
}

} // namespace quillo
