// SPDX-License-Identifier: MIT
// The run loop: Next, Run and Stop with the Delay between generations, and
// demo mode's new populations when the Area dies out or stands still.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>

#include "Appearance.h"
#include "AreaWidget.h"
#include "TDocument.h"

namespace vorb {

class TRunLoop : public QObject {
    Q_OBJECT
public:
    // What the loop asks of the rest of the window; every hook is set.
    struct THooks {
        // Runs body inside an undo step of the run's kind, which closes
        // also when body throws.
        std::function<void(const std::function<void()>& body)> undoStep;
        // At a Stop, before the run ends: the step of a command that stops it.
        std::function<void()> undoStop;
        // A floating region is dropped before a step and at a Stop.
        std::function<void()> dropFloating;
        // Around each generation (the population graph).
        std::function<void()> beforeStep;
        std::function<void()> afterStep;
        // The read-outs show the counters.
        std::function<void()> showCounters;
        // The Area died out; the run has stopped and Generation is 0.
        std::function<void()> diedOut;

        // Demo mode: on, and its choices in Properties: the object (0 a
        // library object, 1 a random population, 2 either) and its place (0
        // anywhere, 1 the middle of the Area).
        std::function<bool()> demoOn;
        std::function<int()> demoObject;
        std::function<int()> demoPlace;
        // The library's objects, and one of them floating at the Area's origin
        // as Insert Object leaves it, once a floating region is dropped.
        std::function<int()> objectCount;
        std::function<void(int index)> insertObject;
        std::function<void(QPoint areaPixel)> moveRegionTo;
        // The mouse: the drawing tool chosen, a left click at an Area pixel
        // (moved there, then clicked), a left press at the Area's origin.
        std::function<void()> chooseEditTool;
        std::function<void(QPoint areaPixel)> clickAt;
        std::function<void()> pressAtOrigin;
    };

    // ageStart is the appearance's first age colour, kept by the window.
    TRunLoop(TDocument& document, const TAppearance& appearance, const std::int32_t& ageStart,
             TAreaWidget& area, THooks hooks, QObject* parent = nullptr);

    bool Running() const { return m_running; }
    // Milliseconds between the generations of a run.
    std::int32_t Delay() const { return m_delay; }
    void SetDelay(std::int32_t ms) { m_delay = ms; }
    // Completed generations since the window was made, for the speed read-out.
    std::int64_t StepsDone() const { return m_stepsDone; }

    // One generation; in a run, after the Delay, unless Stop came meanwhile.
    void Next();
    // Generations until Stop; returns then.
    void Run();
    // Ends a run; also without one, where it still resets the run state.
    void Stop();

    bool DemoOn() const { return m_hooks.demoOn(); }
    // Demo mode's insertion: an object or a population, as Properties chooses.
    void InsertDemo();
    void InsertRandomPopulation();
    // Where each insertion's seed comes from: the clock unless tests fix it.
    void SetDemoSeed(std::function<std::uint32_t()> seed) { m_demoSeed = std::move(seed); }
    // The random source between insertions.
    void SeedRandom(std::uint32_t seed) { m_random.seed(seed); }

signals:
    // A run begins; the loop follows once the handlers return.
    void Started();
    // After every Stop, also one that found no run.
    void Stopped();

private:
    // Next's work inside its undo step.
    void Step();
    // Waits out Delay while handling events; never shortened by Stop.
    void WaitDelay();
    void HandleMessages();
    void DemoStep(std::int32_t previousNumber);
    void InsertRandomObject();
    double Random();    // 0 <= r < 1
    int Random(int n);  // 0 .. n - 1

    TDocument& m_document;
    const TAppearance& m_appearance;
    const std::int32_t& m_ageStart;
    TAreaWidget& m_area;
    THooks m_hooks;
    bool m_running = false;
    std::int32_t m_delay = 0;
    std::int64_t m_stepsDone = 0;
    QElapsedTimer m_sinceMessages;
    std::function<std::uint32_t()> m_demoSeed;
    std::mt19937 m_random;
};

}  // namespace vorb
