// SPDX-License-Identifier: MIT
#include "TSharedGlossyFaces.h"

#include <algorithm>
#include <vector>

namespace Lumento {
namespace {

// A few keys at a time (one per distinct look on screen): a list searched in order will do.
std::vector<std::weak_ptr<const TSharedGlossyFaces>>& Records()
{
    static std::vector<std::weak_ptr<const TSharedGlossyFaces>> records;
    return records;
}

} // namespace

std::shared_ptr<const TSharedGlossyFaces> TSharedGlossyFaces::Find(const TGlossyKey& key)
{
    for (const auto& record : Records())
        if (auto faces = record.lock(); faces && faces->Key == key)
            return faces;
    return nullptr;
}

void TSharedGlossyFaces::Store(const std::shared_ptr<const TSharedGlossyFaces>& faces)
{
    auto& records = Records();
    std::erase_if(records, [&](const auto& record) {
        const auto held = record.lock();
        return !held || held->Key == faces->Key;
    });
    records.push_back(faces);
}

} // namespace Lumento
