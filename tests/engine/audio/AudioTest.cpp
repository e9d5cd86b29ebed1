/*
 * Checks the shared Audio object, which passes each call to an observer and to a replaceable
 * backend. A RecordingAudio backend keeps the events it receives, so its list can be compared with
 * what the observer saw. Both are installed on a process-wide object, so the fixture takes them
 * off again after each test.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/recording/RecordingAudio.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using engine::Audio;
using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;

class AudioTest : public testing::Test {
protected:
    // The observers capture locals of the test by reference. One left installed would be called
    // with dangling references by the next test that plays a sound.
    void TearDown() override
    {
        Audio::instance().setObserver(nullptr);
        Audio::instance().setBackend(nullptr);
    }
};

TEST_F(AudioTest, EveryEffectGetsANewNonZeroId)
{
    std::set<unsigned> ids;
    for (int i = 0; i < 100; ++i) {
        const unsigned id = Audio::instance().playEffect("Navkar_Sound_1.mp3");
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " repeated";
    }
}

TEST_F(AudioTest, ObserverAndBackendSeeTheSameCallsInOrder)
{
    auto owned = std::make_unique<engine::RecordingAudio>();
    // Taken before ownership moves into Audio. The pointer is good only as long as this backend
    // stays installed.
    engine::RecordingAudio* backend = owned.get();
    Audio::instance().setBackend(std::move(owned));
    EXPECT_EQ(&Audio::instance().backend(), backend);
    std::vector<AudioEvent> observed;
    Audio::instance().setObserver([&](const AudioEvent& e) {
        // Synchronous and before the backend acts.
        EXPECT_EQ(backend->events.size(), observed.size());
        // Added after the comparison above, so on the nth call both lists hold n - 1 events. A
        // backend that acted first would already be one ahead.
        observed.push_back(e);
    });

    // The four parameters get different values, so two that were swapped on the way would show up
    // below.
    const unsigned id = Audio::instance().playEffect("bubble_burst.mp3", {.pitch = 1.5f, .pan = -0.5f, .gain = 0.25f, .loop = true});
    Audio::instance().pauseBackgroundMusic();
    Audio::instance().resumeBackgroundMusic();
    Audio::instance().stopAllEffects();

    const std::vector<Kind> kinds = {Kind::PlayEffect, Kind::PauseMusic, Kind::ResumeMusic, Kind::StopAllEffects};
    for (const std::vector<AudioEvent>* events : {&observed, &backend->events}) {
        // ASSERT leaves the test on a wrong size, which protects the indexing and the front() call
        // that follow.
        ASSERT_EQ(events->size(), kinds.size());
        for (std::size_t i = 0; i < kinds.size(); ++i)
            EXPECT_EQ((*events)[i].kind, kinds[i]) << "event " << i;
        const AudioEvent& play = events->front();
        EXPECT_EQ(play.file, "bubble_burst.mp3");
        EXPECT_EQ(play.id, id);
        EXPECT_TRUE(play.params.loop);
        EXPECT_FLOAT_EQ(play.params.pitch, 1.5f);
        EXPECT_FLOAT_EQ(play.params.pan, -0.5f);
        EXPECT_FLOAT_EQ(play.params.gain, 0.25f);
    }
}

TEST_F(AudioTest, NullBackendRestoresSilenceAndKeepsTheObserver)
{
    auto owned = std::make_unique<engine::RecordingAudio>();
    Audio::instance().setBackend(std::move(owned));
    Audio::instance().setBackend(nullptr);
    // Even after a null backend, backend() returns a reference to some object, so its address can
    // be taken. The cast gives null because that object is not the recorder.
    EXPECT_EQ(dynamic_cast<engine::RecordingAudio*>(&Audio::instance().backend()), nullptr);

    int told = 0;
    Audio::instance().setObserver([&](const AudioEvent&) { ++told; });
    Audio::instance().playEffect("arrow.mp3");
    Audio::instance().stopAllEffects();
    EXPECT_EQ(told, 2);
}

} // namespace
