#include "engine/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_timer.h>
#include <box2d/b2_world.h>

#include <stdexcept>

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_book.h"
#include "engine/physics/contact_delivery.h"
#include "engine/physics/contact_event.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/ground_plane.h"
#include "engine/physics/physics_log_items.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_builder.h"
#include "engine/physics/trigger_pass.h"

// Box2D's profiling timers, made free. Its builds read the clock several times for every island
// of every step, a large share of a big world's step, for figures nothing reads. These
// definitions take the place of the library's (programs that make a physics world always link
// this file, and the shared library calls its timer through the dynamic linker); a test checks
// that a step reads no clock.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Removes an element from a list whose elements know their index, keeping the indices right.
template <class T, class Slot>
void remove_slot(std::vector<T>& list, std::uint32_t index, Slot slot_of) {
    list[index] = list.back();
    slot_of(list[index]) = index;
    list.pop_back();
}

b2Transform frame_of(const Object& o) {
    return physics::box2d_frame(o.transform().position(), o.transform().rotation());
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      book_(std::make_unique<physics::ContactBook>(records_)),
      delivery_(std::make_unique<physics::ContactDelivery>(world, records_)),
      listener_(std::make_unique<physics::ContactListener>(records_, *book_, layers_)),
      box2d_(std::make_unique<b2World>(b2Vec2(0, 0))),
      triggers_(std::make_unique<physics::TriggerPass>(box2d_->GetContactManager().m_broadPhase,
                                                       layers_, records_, *book_)) {
    box2d_->SetContactListener(listener_.get());
    box2d_->SetContactFilter(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every component has left already (the World disables all before its physics
    // goes); a physics world replaced under live components leaves them out of any world.
    for (RigidBody* rb : bodies_) {
        rb->body_ = nullptr;
        rb->physics_ = nullptr;
        rb->colliders_.clear();
    }
    for (physics::ColliderRecord& r : records_.all()) {
        if (!r.collider) continue;
        r.collider->physics_ = nullptr;
        r.collider->handle_ = {};
    }
}

PhysicsWorld& PhysicsWorld::of(World& world) {
    if (auto* physics = dynamic_cast<PhysicsWorld*>(world.physics())) return *physics;
    throw std::logic_error(
        "this world has no physics world (register the physics module before making it)");
}

void PhysicsWorld::set_layers_collide(int a, int b, bool collide) {
    layers_.set(a, b, collide);
    // Pairs already met were filtered under the old rule: have them all looked at again.
    for (b2Body* body = box2d_->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::add_body(RigidBody& rb) {
    const Object& o = rb.object();
    b2BodyDef def;
    def.type = rb.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    const b2Transform frame = frame_of(o);
    def.position = frame.p;
    def.angle = frame.q.GetAngle();
    def.linearVelocity = physics::to_box2d(rb.velocity_);
    def.angularVelocity = physics::angle_from_yaw(rb.yaw_rate_);
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angular_drag_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = box2d_->CreateBody(&def);
    rb.physics_ = this;
    rb.slot_ = static_cast<std::uint32_t>(bodies_.size());
    bodies_.push_back(&rb);
    rb.pose_.record(o);
    rb.synced_x_ = def.position.x;
    rb.synced_y_ = def.position.y;
    rb.synced_angle_ = def.angle;

    // Colliders that have it as their nearest body become its shapes.
    for (Collider* c : o.get_components_in_children<Collider>())
        if (c->physics_ == this && c->attached_body() == &rb) {
            unplace(*c);
            place(*c);
        }
    rb.apply_mass();
}

void PhysicsWorld::remove_body(RigidBody& rb) {
    if (rb.physics_ != this) return;
    std::vector<Collider*> shapes = std::move(rb.colliders_);
    rb.colliders_.clear();
    for (Collider* c : shapes) {
        physics::ColliderRecord& r = record_of(*c);
        if (r.fixture->IsSensor()) --sensor_count_;
        triggers_->fixture_removing(c->handle().index);
        rb.body_->DestroyFixture(r.fixture);
        r.fixture = nullptr;
        r.host = nullptr;
    }
    // Kept for when it comes back.
    rb.velocity_ = physics::from_box2d(rb.body_->GetLinearVelocity());
    rb.yaw_rate_ = physics::yaw_from_angle(rb.body_->GetAngularVelocity());
    box2d_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.physics_ = nullptr;
    rb.move_target_.reset();
    rb.velocity_before_move_.reset();
    rb.script_sweep_.reset();
    remove_slot(bodies_, rb.slot_, [](RigidBody* b) -> std::uint32_t& { return b->slot_; });
    // Its shapes stand as static colliders until it returns.
    for (Collider* c : shapes) place(*c);
}

// ---------------------------------------------------------------- colliders

physics::ColliderRecord& PhysicsWorld::record_of(const Collider& c) {
    return records_[c.handle().index];
}

void PhysicsWorld::add_collider(Collider& c) {
    if (c.physics_) return;
    c.physics_ = this;
    c.handle_ = records_.add(c, next_collider_id_++);
    place(c);
}

void PhysicsWorld::remove_collider(Collider& c) {
    if (c.physics_ != this) return;
    book_->drop(c.handle_.index, record_of(c).host, delivery_->queue());
    unplace(c);
    records_.release(c.handle_);
    c.physics_ = nullptr;
    c.handle_ = {};
    delivery_->deliver_queued();
}

void PhysicsWorld::reshape(Collider& c) {
    if (c.physics_ != this) return;
    unplace(c);
    place(c);
}

void PhysicsWorld::place(Collider& c) {
    const Object& o = c.object();
    const std::uint32_t index = c.handle_.index;
    if (records_[index].fixture || !c.enabled() || !o.active_in_hierarchy() || o.is_destroying())
        return;
    if (std::string problem = c.shape_problem(); !problem.empty()) {
        log().write(log_items::collider_no_shape,
                    c.type_name() + " on \"" + o.path() + "\" has no shape: expected " + problem);
        return;
    }
    RigidBody* rb = c.attached_body();
    if (rb && !rb->body_) rb = nullptr;
    const b2Transform frame = frame_of(rb ? rb->object() : o);
    physics::ShapeBuilder builder(o, frame);
    c.build_shape(builder);
    if (!builder.shape()) {
        log().write(log_items::collider_no_shape,
                    c.type_name() + " on \"" + o.path() + "\" has no shape: " + builder.problem());
        return;
    }
    b2FixtureDef def;
    def.shape = builder.shape();
    def.isSensor = c.trigger_;
    // Solid shapes weigh alike, so a body's mass can be set apart from their sizes.
    def.density = c.trigger_ ? 0.0f : 1.0f;
    def.userData.pointer = index;
    physics::ColliderRecord& r = records_[index];
    if (rb) {
        r.fixture = rb->body_->CreateFixture(&def);
        r.host = rb;
        rb->colliders_.push_back(&c);
        records_.placement(index).offset.record(o, rb->object());
        if (!c.trigger_) rb->apply_mass();
    } else {
        b2BodyDef body;
        body.type = b2_staticBody;
        body.position = frame.p;
        body.angle = frame.q.GetAngle();
        physics::ColliderPlacement& at = records_.placement(index);
        at.static_body = box2d_->CreateBody(&body);
        r.fixture = at.static_body->CreateFixture(&def);
        at.static_slot = static_cast<std::uint32_t>(statics_.size());
        statics_.push_back(index);
        at.static_pose.record(o);
    }
    triggers_->fixture_added(index);
    if (c.trigger_) ++sensor_count_;
}

void PhysicsWorld::unplace(Collider& c) {
    const std::uint32_t index = c.handle_.index;
    physics::ColliderRecord& r = records_[index];
    if (!r.fixture) return;
    if (r.fixture->IsSensor()) --sensor_count_;
    triggers_->fixture_removing(index);
    if (RigidBody* rb = r.host) {
        const bool solid = !r.fixture->IsSensor();
        rb->body_->DestroyFixture(r.fixture);
        std::erase(rb->colliders_, &c);
        r.host = nullptr;
        if (solid) rb->apply_mass();
    } else {
        physics::ColliderPlacement& at = records_.placement(index);
        box2d_->DestroyBody(at.static_body);
        at.static_body = nullptr;
        remove_slot(statics_, at.static_slot, [this](std::uint32_t s) -> std::uint32_t& {
            return records_.placement(s).static_slot;
        });
        at.static_slot = physics::ColliderPlacement::kNoSlot;
    }
    r.fixture = nullptr;
}

void PhysicsWorld::forget(Object& object) {
    // The lifecycle hooks have normally done this already.
    for (const auto& component : object.components()) {
        if (auto* c = dynamic_cast<Collider*>(component.get()))
            remove_collider(*c);
        else if (auto* rb = dynamic_cast<RigidBody*>(component.get()))
            remove_body(*rb);
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::step(double dt) {
    ++steps_;
    push_script_moves(static_cast<float>(dt));
    box2d_->Step(static_cast<float>(dt), kVelocityIterations, kPositionIterations);
    pull_body_poses();
    book_->flush_touches(events_);
    update_triggers();
}

void PhysicsWorld::push_script_moves(float dt) {
    for (RigidBody* rb : bodies_) {
        const Object& o = rb->object();
        b2Body& body = *rb->body_;
        if (rb->pose_.changed(o)) {
            const Transform& t = o.transform();
            const b2Vec2 position = physics::to_box2d(t.position());
            const glm::quat rotation = t.rotation();
            if (rotation != rb->angle_rotation_) {
                rb->angle_rotation_ = rotation;
                rb->angle_ = physics::angle_from_yaw(physics::yaw_of(rotation));
            }
            if (!sweep_script_move(*rb, position, rb->angle_, dt)) {
                body.SetTransform(position, rb->angle_);
                body.SetAwake(true);
            }
            rb->pose_.record(o);
            rb->synced_x_ = position.x;
            rb->synced_y_ = position.y;
            rb->synced_angle_ = rb->angle_;
        }
        if (rb->move_target_) {
            const b2Vec2 target = physics::to_box2d(*rb->move_target_);
            rb->move_target_.reset();
            const b2Vec2 move = target - body.GetPosition();
            if (body.GetType() == b2_kinematicBody &&
                move.LengthSquared() <= b2_maxTranslationSquared) {
                // Swept there by velocity, so what is in the way is pushed, not overlapped.
                rb->velocity_before_move_ = physics::from_box2d(body.GetLinearVelocity());
                body.SetLinearVelocity((1.0f / dt) * move);
            } else {
                // A dynamic body, or one farther than Box2D lets a body go in a step, is placed.
                body.SetTransform(target, body.GetAngle());
                body.SetAwake(true);
            }
        }
        for (Collider* c : rb->colliders_)
            if (&c->object() != &o &&
                records_.placement(c->handle().index).offset.changed(c->object(), o))
                rebuilds_.push_back(c);
    }
    for (std::uint32_t index : statics_) {
        physics::ColliderPlacement& at = records_.placement(index);
        Collider& c = *records_[index].collider;
        const Object& o = c.object();
        if (!at.static_pose.changed(o)) continue;
        if (o.parent() != at.static_pose.parent) {
            // A new parent may bring a body to belong to.
            rebuilds_.push_back(&c);
            continue;
        }
        const b2Transform frame = frame_of(o);
        const b2AABB before = triggers_->bounds(index);
        at.static_body->SetTransform(frame.p, frame.q.GetAngle());
        triggers_->fixture_moved(index, before);
        at.static_pose.record(o);
    }
    for (Collider* c : rebuilds_) reshape(*c);
    rebuilds_.clear();
}

bool PhysicsWorld::sweep_script_move(RigidBody& rb, const b2Vec2& position, float angle, float dt) {
    b2Body& body = *rb.body_;
    // A move_position in the same step sweeps from where the script put the body.
    if (body.GetType() != b2_kinematicBody || rb.move_target_ || dt <= 0) return false;
    const b2Vec2 move = position - body.GetPosition();
    const float turn = physics::wrapped_angle(angle - body.GetAngle());
    // Jumps too far for one Box2D step (a placement) stay placements.
    if (move.LengthSquared() > b2_maxTranslationSquared || turn * turn > b2_maxRotationSquared)
        return false;
    const b2Vec2 own = body.GetLinearVelocity();
    const float own_angular = body.GetAngularVelocity();
    rb.script_sweep_ = RigidBody::ScriptSweep{physics::from_box2d(own), own_angular,
                                              own.x == 0 && own.y == 0 && own_angular == 0};
    body.SetLinearVelocity(own + (1.0f / dt) * move);
    body.SetAngularVelocity(own_angular + turn / dt);
    body.SetAwake(true);
    return true;
}

void PhysicsWorld::pull_body_poses() {
    for (RigidBody* rb : bodies_) {
        b2Body& body = *rb->body_;
        if (rb->velocity_before_move_) {
            body.SetLinearVelocity(physics::to_box2d(*rb->velocity_before_move_));
            rb->velocity_before_move_.reset();
        }
        if (rb->script_sweep_) {
            const RigidBody::ScriptSweep sweep = *rb->script_sweep_;
            rb->script_sweep_.reset();
            body.SetLinearVelocity(physics::to_box2d(sweep.velocity));
            body.SetAngularVelocity(sweep.angular);
            if (sweep.still) {
                // The sweep ended on the scripted pose, which the object holds exactly.
                rb->synced_x_ = body.GetPosition().x;
                rb->synced_y_ = body.GetPosition().y;
                rb->synced_angle_ = body.GetAngle();
                continue;
            }
        }
        const b2Vec2 p = body.GetPosition();
        const float angle = body.GetAngle();
        if (p.x == rb->synced_x_ && p.y == rb->synced_y_ && angle == rb->synced_angle_) continue;
        Transform& t = rb->transform();
        const glm::vec3 position = t.position();
        const glm::quat rotation = t.rotation();
        // The turn is applied to the whole rotation, so a tilt about x or z is kept.
        // Wrapped, as a swept body's angle may run on past the range its pose's angle is in.
        const float turn =
            physics::yaw_from_angle(physics::wrapped_angle(angle - rb->synced_angle_));
        t.set_pose(physics::from_box2d(p, position.y),
                   turn == 0 ? rotation : physics::yaw_rotation(turn) * rotation);
        rb->pose_.record(rb->object());
        rb->synced_x_ = p.x;
        rb->synced_y_ = p.y;
        rb->synced_angle_ = angle;
    }
}

void PhysicsWorld::update_triggers() {
    ++trigger_stamp_;
    if (sensor_count_ > 0)
        triggers_->run(trigger_stamp_, events_);
    else
        triggers_->skip();
    book_->end_unseen_overlaps(trigger_stamp_, events_);
    delivery_->deliver(events_);
}

}  // namespace engine
