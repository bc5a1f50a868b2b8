#include "progress/PresentClaims.h"

#include <array>

#include "engine/core/Log.h"
#include "flags/GameFlags.h"
#include "online/HistoryManager.h"
#include "online/Present.h"
#include "online/User.h"
#include "progress/DiamondConfirm.h"
#include "save/SaveData.h"

namespace {

using Journal = PresentClaimJournal;

// The holdings a present can add to, by item id 1 to 4, read and written through the save.
struct Holding {
    int (*get)();
    void (*set)(int);
};
const std::array<Holding, 4> Holdings = {{{&SaveData::Diamond, &SaveData::SetDiamond},
                                          {&SaveData::ItemShuffle, &SaveData::SetItemShuffle},
                                          {&SaveData::ItemHint, &SaveData::SetItemHint},
                                          {&SaveData::ItemStop, &SaveData::SetItemStop}}};

std::string GenerateId() {
    return Orrin::User::GenerateId().value_or("");
}

}  // namespace

void PresentClaims::Claim(const Journal::Present& present, Done done, eng::Action failed) {
    std::optional<Journal::Claim> pending = Journal::Load();
    if (pending && pending->stage == Journal::Stage::Sent && pending->presents.size() == 1 &&
        pending->presents.front().id == present.id) {
        // The same present asked for again after a lost reply: the same claim, so the same answer.
        Send(*pending, std::move(done), std::move(failed));
        return;
    }
    if (pending) {
        // Another claim is still open: it is finished first, so the journal never holds two.
        Resume([present, done = std::move(done), failed = std::move(failed)]() mutable {
            if (Journal::Load()) {
                if (failed) failed();
                return;
            }
            Claim(present, std::move(done), std::move(failed));
        });
        return;
    }
    Journal::Claim claim;
    claim.claimId = Journal::NewClaimId();
    claim.presents.push_back(present);
    Journal::Store(claim);
    Send(claim, std::move(done), std::move(failed));
}

void PresentClaims::Resume(eng::Action finished) {
    std::optional<Journal::Claim> pending = Journal::Load();
    if (!pending) {
        // Nothing, or an entry that cannot be read: it could only be acted on wrongly.
        Journal::Clear();
        if (finished) finished();
        return;
    }
    if (pending->stage == Journal::Stage::Granting || GenerateId().empty()) {
        if (pending->stage == Journal::Stage::Granting) Grant(*pending);
        if (finished) finished();
        return;
    }
    Send(
        *pending,
        [finished](const Orrin::PresentReceiveJson&) {
            if (finished) finished();
        },
        [finished] {
            if (finished) finished();
        });
}

void PresentClaims::Send(const Journal::Claim& claim, Done done, eng::Action failed) {
    std::vector<int> ids;
    for (const auto& present : claim.presents) ids.push_back(present.id);
    const std::string claimId = claim.claimId;
    Orrin::Present::Claim(
        GenerateId(), ids, claimId,
        [claimId, done](const Orrin::PresentReceiveJson& reply) {
            Answered(claimId, reply);
            if (done) done(reply);
        },
        std::move(failed));
}

void PresentClaims::Answered(const std::string& claimId, const Orrin::PresentReceiveJson& reply) {
    std::optional<Journal::Claim> claim = Journal::Load();
    // A repeat of a claim already granted (two sends of one claim both answered) grants nothing more.
    if (!claim || claim->claimId != claimId || claim->stage != Journal::Stage::Sent) return;
    claim->stage = Journal::Stage::Granting;
    claim->received = reply.received;
    std::array<std::int64_t, 4> added{};
    for (const auto& present : claim->presents) {
        if (!reply.Took(present.id) || present.itemId < 1 || present.itemId > 4 || present.count <= 0)
            continue;
        added[static_cast<std::size_t>(present.itemId - 1)] += present.count;
    }
    for (std::size_t i = 0; i < Holdings.size(); ++i) {
        const int before = Holdings[i].get();
        claim->holdings.push_back({before, SaveData::CappedSum(before, added[i])});
    }
    Journal::Store(*claim);
    Grant(*claim);
    const int diamonds = claim->holdings[0].after - claim->holdings[0].before;
    if (diamonds > 0) {
        HistoryManager::InsertDiamond(DiamondConfirm::AddTypeName(DiamondConfirm::AddType::Present),
                                      static_cast<int>(DiamondConfirm::AddType::Present), diamonds,
                                      SaveData::Diamond(), GameFlags::DebugMode ? 1 : 0);
    }
}

void PresentClaims::Grant(Journal::Claim claim) {
    for (std::size_t i = 0; i < Holdings.size() && i < claim.holdings.size(); ++i) {
        const Journal::Change change = claim.holdings[i];
        const int now = Holdings[i].get();
        if (now == change.after) continue;
        // Anything but the value before means the holding moved since the grant was written: the present's
        // share is added on top rather than lost.
        Holdings[i].set(now == change.before ? change.after
                                             : SaveData::CappedSum(now, change.after - change.before));
    }
    Journal::Clear();
    eng::Log::Info("present claim " + claim.claimId + " granted");
}
