#pragma once
// The services whose outcomes a replay must repeat, wrapped: while recording, each outcome (an
// advertisement completing, a page opened) is noted as it happens; while a replay plays, the
// advertisement completes when the recording says it did, and no page is really opened.
// The wrapped service is kept alive: a front end may still hold it (the window draws its countdown).

#include <functional>
#include <memory>
#include <string>

#include "platform/services/Services.h"

namespace replay {

class RecordedAdvertising : public platform::Advertising {
  public:
    // `completed(atOnce)`: the reward is about to be given; at once when it comes inside showRewarded.
    RecordedAdvertising(std::unique_ptr<platform::Advertising> inner,
                        std::function<void(bool atOnce)> completed)
        : inner_(std::move(inner)), completed_(std::move(completed)) {}
    void showRewarded(std::function<void()> onReward) override;
    // Takes over whether the wrapped one is still busy (its countdown runs between frames).
    void refresh() { busy_ = inner_->busy(); }

  private:
    std::unique_ptr<platform::Advertising> inner_;
    std::function<void(bool)> completed_;
    bool showing_ = false;
};

class ReplayedAdvertising : public platform::Advertising {
  public:
    // `completesAtOnce()`: whether the recording says the advertisement shown now completed as it was shown.
    ReplayedAdvertising(std::unique_ptr<platform::Advertising> inner, std::function<bool()> completesAtOnce)
        : inner_(std::move(inner)), completesAtOnce_(std::move(completesAtOnce)) {}
    void showRewarded(std::function<void()> onReward) override;
    // The recording says the advertisement completed now; false if none was waiting.
    bool complete();

  private:
    std::unique_ptr<platform::Advertising> inner_;
    std::function<bool()> completesAtOnce_;
    std::function<void()> pending_;
};

// Reports every page the game opens; passes it on to the wrapped browser only when `passOn` is set.
class TappedBrowser : public platform::Browser {
  public:
    TappedBrowser(std::unique_ptr<platform::Browser> inner, bool passOn,
                  std::function<void(const std::string&)> opened)
        : inner_(std::move(inner)), passOn_(passOn), opened_(std::move(opened)) {}

  protected:
    void show(const std::string& url) override;
    void showShipped(const std::string& fileName) override;

  private:
    std::unique_ptr<platform::Browser> inner_;
    bool passOn_;
    std::function<void(const std::string&)> opened_;
};

} // namespace replay
