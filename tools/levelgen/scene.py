"""The gameplay scene: camera, sun, ground, the five coaches, a spawn point and a root of
objects per level, the screen, and the level's run, setup and clock."""
from shapes import obj, shape, box_collider
import levels
import systems
import ui

GROUND_CENTER = [900, 250]
GROUND_SIZE = [2600, 1300]
LEVEL_COUNT = 10


def mirror_eye(name):
    """A side mirror's eye: its own camera, switched off so it never takes the screen, drawn
    into the mirror's glass on the driving screen. The cab view places it at the cab's corner."""
    return obj(name, components=[
        {"type": "Camera", "enabled": False, "fieldOfView": 26, "farClipPlane": 90, "depth": -10},
        {"type": "RearMirror", "glass": f"/Canvas/DriveCanvas/Mirrors/{name}/Glass", "width": 256, "height": 128},
    ])


def camera():
    views = {"type": "CameraViews", "viewText": "/Canvas/DriveCanvas/ViewButton/Label",
             "mirrors": "/Canvas/DriveCanvas/Mirrors", "mirrorLeft": "/Main Camera/MirrorLeft",
             "mirrorRight": "/Main Camera/MirrorRight"}
    return obj("Main Camera", tag="MainCamera", position=[0, 6, -12], rotation=[15, 0, 0], components=[
        {"type": "Camera", "fieldOfView": 60, "farClipPlane": 1200, "depth": 0},
        {"type": "VehicleCamera", "TPSHeight": 4.5, "TPSDistance": 13, "TPSLookHeight": 2.0},
        {"type": "AudioListener"},
    ] + ([views] if systems.on("level") else []),
        children=[mirror_eye("MirrorLeft"), mirror_eye("MirrorRight")])


def environment():
    """Everything every level shares: the sun and the ground (tagged "env": cargo that falls
    on it is lost)."""
    return obj("Environment", children=[
        obj("Sun", rotation=[50, 30, 0], components=[{"type": "Light", "intensity": 1.0, "ambient": 0.55}]),
        obj("Ground", tag="env", position=[GROUND_CENTER[0], 0, GROUND_CENTER[1]],
            components=[box_collider([GROUND_SIZE[0], 2, GROUND_SIZE[1]], center=[0, -1, 0])],
            children=[shape("Surface", "plane", [0, 0, 0], [GROUND_SIZE[0], 1, GROUND_SIZE[1]], "#6b8a55",
                            pattern="grid", shadows=False)]),
        *edges(),
    ])


def edges():
    """A low wall round the ground, so no vehicle can drive off the edge of the world and fall
    for ever with the clock still running."""
    (cx, cz), (sx, sz) = GROUND_CENTER, GROUND_SIZE
    height, thick = 2.5, 2.0
    walls = [("EdgeNorth", [cx, cz + sz / 2], [sx, thick]), ("EdgeSouth", [cx, cz - sz / 2], [sx, thick]),
             ("EdgeEast", [cx + sx / 2, cz], [thick, sz]), ("EdgeWest", [cx - sx / 2, cz], [thick, sz])]
    return [obj(name, tag="env", position=[x, height / 2, z], components=[box_collider([w, height, d])],
                children=[shape("Wall", "box", [0, 0, 0], [w, height, d], "#8a8f86")])
            for name, (x, z), (w, d) in walls]


def vehicle_instance(v):
    """A coach from its prefab, tied to this scene's camera, controls and level run."""
    o = {"prefab": f"prefabs/vehicles/{v['name']}.json", "name": v["name"], "active": False}
    comps = {}
    if systems.on("level"):
        comps["VehicleController"] = {
            "onOverturned": [{"target": "/GameManager", "op": "levelfailSound"},
                             {"target": "/RunReport", "op": "vehicleOverturned"}],
            "onLevelFailed": [{"target": "/GameManager", "op": "levelFailed"}]}
    if systems.on("missions"):
        # The door button and its hint ride with the coach (its action camera's canvas).
        comps["gateManager"] = {"driveCamera": "/Main Camera", "controlCanvas": "/Canvas/DriveCanvas"}
        comps["trailerAttached"] = {"mCamera": "/Main Camera"}
    if comps:
        o["overrides"] = {"": {"components": comps}}
    return o


def vehicles(fleet):
    """The holder's first child is the coach that level setup places; all start switched off."""
    return obj("Vehicles", children=[vehicle_instance(v) for v in fleet])


def spawn_points(descs):
    return obj("SpawnPoints", children=[levels.spawn_point(i, d) for i, d in enumerate(descs)])


def level_roots(descs):
    return obj("Levels", children=[levels.level(i, d) for i, d in enumerate(descs)])


def level_run():
    """The level's run controller, its setup and vehicle switcher, and its clock."""
    if not systems.on("level"):
        return []
    c = "/Canvas"
    return [
        obj("GameManager", components=[
            {"type": "AudioSource", "loop": True, "playOnAwake": False, "volume": 0.6},
            {"type": "GameManager", "mgameEmpire": "gameEmpire", "mAudioSource": "/GameManager",
             "levelCompleteSound": "levelComplete", "levelFailedSound": "levelFailed",
             "mTimeManager": "/TimeManager", "mPlayerPosManager": "/LevelSetup",
             "cashEarn": f"{c}/CompletePanel/Reward", "objText": f"{c}/ObjectivePanel/Objective",
             "pauseMenu": f"{c}/PausePanel", "levelFailedMenu": f"{c}/FailedPanel",
             "levelCompleteMenu": f"{c}/CompletePanel", "timesUp": f"{c}/TimesUpPanel",
             "homeLoading": f"{c}/HomeLoading", "restartLoading": f"{c}/RestartLoading",
             "nextLoading": f"{c}/NextLoading", "objectiveMenu": f"{c}/ObjectivePanel",
             "nextBtn": f"{c}/CompletePanel/NextButton", "congo": f"{c}/CompletePanel/Congratulations",
             "howManyLevels": LEVEL_COUNT, "environment": "/Environment"}]),
        obj("LevelSetup", components=[
            {"type": "PlayerPositionManager", "mGameManager": "/GameManager",
             "playerPositions": [f"/SpawnPoints/Spawn{i + 1:02d}" for i in range(LEVEL_COUNT)],
             "levelItems": [f"/Levels/Level{i + 1:02d}" for i in range(LEVEL_COUNT)],
             "playerHolder": "/Vehicles", "blockOut": f"{c}/BlockOut"},
            dict({"type": "TruckSwitchManager", "CarCam": "/Main Camera", "map": f"{c}/Hud/Minimap",
                  "target": f"{c}/Hud/Minimap", "compassTaget": f"{c}/Hud/Minimap/Compass",
                  "allOutLIne": [f"{c}/PausePanel/ControlModes/{n}" for n in ("ModeButtons", "ModeWheel", "ModeTilt")],
                  "p1": "/Vehicles/p1", "p2": "/Vehicles/p2", "p3": "/Vehicles/p3", "p4": "/Vehicles/p4",
                  "p5": "/Vehicles/p5"}, **({"mBusFinder": "/LevelRun"} if systems.on("missions") else {})),
        ]),
        obj("TimeManager", components=[
            {"type": "AudioSource", "loop": False, "playOnAwake": False, "clip": "tick"},
            {"type": "TimeManager", "mgameEmpire": "gameEmpire", "mGameManager": "/GameManager",
             "timeText": f"{c}/Hud/Clock", "tickSound": "/TimeManager", "tickSoundStartAt": 10}]),
        obj("VehicleSettings", components=[{"type": "VehicleSettings"}]),
        # Knocks, crashes and the cause of a failure on this run, for the screen and the panels.
        obj("RunReport", components=[{"type": "RunReport"}]),
        # The level music on its own source, so the run controller's source is free for the
        # result jingles; the settings controller applies "Sound" and "Music" every frame.
        obj("GameplayMusic", tag="BGMusic", components=[
            {"type": "AudioSource", "clip": "gameplayMusic", "loop": True, "playOnAwake": False, "volume": 0.6}]),
        obj("SettingController", components=[
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "SettingController", "GamePlayClip": "gameplayMusic", "BgMusicValume": 0.6,
             "OnButtonPressSource": ".", "ButtonPressClip": "click"}]),
        # Escape pauses while driving and resumes while paused.
        obj("BackKeys", components=[{"type": "BackKeyButtons", "buttons": [
            f"{c}/DriveCanvas/PauseButton", f"{c}/PausePanel/Resume"]}]),
    ]


def mission_helpers():
    """The door and reset buttons' relays and the reset itself."""
    if not systems.on("missions"):
        return []
    return [obj("LevelRun", components=[
        {"type": "busFinderIncomplete"},
        {"type": "openDoor"},
        {"type": "checkPointgeter"},
        {"type": "resetPlayer", "checkpointergetter": "/LevelRun"},
    ])]


def gameplay(fleet, descs):
    wired = {"level": systems.on("level"), "missions": systems.on("missions")}
    return ([camera(), environment(), vehicles(fleet), spawn_points(descs), level_roots(descs)]
            + level_run() + mission_helpers() + [ui.canvas(wired)])
