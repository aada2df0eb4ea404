#pragma once
// A set piece that can go down for good: a tower breaks, a board falls. CoursePiece asks it, so
// what reads the course (the bot) needs no piece's own type.
namespace App::GameScene::Entities {

class IStandingPiece {
 public:
  virtual ~IStandingPiece() = default;
  virtual bool IsDown() const = 0;
};

}  // namespace App::GameScene::Entities
