#!/usr/bin/env python3
"""Writes the tutorial panels: assets/Prefabs/UI/Tutorials/Tutorial_*.json.

Each is a variant of Prefabs/UI/Tutorial that gives the title and hint their string ids and fills
the picture ("Panel/Card/Stage", 840 x 620 with the origin in the middle and the floor's top at
y = -200) with the game's own sprites: the gunner, enemies and hostages put together from their
bones in the rest pose (the bone positions of the figure templates, 100 px a unit), props, dotted
shot paths, and a TutorialHand showing the gesture. Run from the repository root after changing
a picture:
python3 tools/tutorialart/make_tutorials.py
"""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
os.chdir(ROOT)
S = {s["name"]: s for s in json.load(open("assets/Sprites/sprites.json"))["sprites"]}

def rt(pos=(0,0), size=(0,0), pivot=(0.5,0.5), anchor=(0.5,0.5)):
    return {"type":"RectTransform","anchorMin":list(anchor),"anchorMax":list(anchor),"pivot":[round(pivot[0],4),round(pivot[1],4)],
            "anchoredPosition":[round(pos[0],1),round(pos[1],1)],"sizeDelta":[round(size[0],1),round(size[1],1)]}

def img(name, sprite, pos, scale=1.0, rot=None, size=None, pivot=None, color=None, itype=None, active=None, extra=None, children=None):
    s=S[sprite]
    w,h=s['size']
    if size is None: size=(w*scale,h*scale)
    if pivot is None: pivot=(s['pivot'][0],1-s['pivot'][1])
    im={"type":"Image","sprite":sprite,"raycastTarget":False}
    if color: im["color"]=color
    if itype: im["imageType"]=itype
    n={"name":name,"components":[rt(pos,size,pivot),im]+(extra or [])}
    if rot: n["rotation"]=rot
    if active is not None: n["active"]=active
    if children: n["children"]=children
    return n

ARMOUR_PLATES=("GreaveBack","ThighPlateBack","Breastplate","Helmet","ThighPlateFront","GreaveFront")

def figure(kind, feet, scale=1.3, prefix=None, skin=None, armour=False, color=None):
    # Enemy, necromancer or hostage assembled from its bones in the rest pose, facing left. skin
    # picks a world's enemy art ("enemy_w3_"); armour adds the plates of the armoured enemy, each
    # on its bone where that figure wears it.
    p = skin or {"enemy":"enemy_w1_","hostage":"hostage_","necro":"necro_"}[kind]
    parts=[("UpperArmBack","upper_arm",(0.19,1.16)),("LowerArmBack","lower_arm",(0.19,0.96)),
           ("UpperLegBack","upper_leg",(0.1,0.74)),("LowerLegBack","lower_leg",(0.1,0.49)),
           ("Torso","torso",(0,0.96)),("Head","head",(0,1.25)),
           ("UpperLegFront","upper_leg",(-0.1,0.74)),("LowerLegFront","lower_leg",(-0.1,0.49)),
           ("UpperArmFront","upper_arm",(-0.19,1.16)),("LowerArmFront","lower_arm",(-0.19,0.96))]
    if kind=="enemy": parts.append(("Weapon","weapon",(-0.21,0.62)))
    if kind=="necro": parts.append(("Staff","staff",(-0.21,0.66)))
    kids=[img(n, p+s, (x*100*scale, y*100*scale), scale, color=color) for n,s,(x,y) in parts]
    if armour:
        plates={"LowerLegBack":[("GreaveBack","armour_greave",(0.1,0.255))],
                "UpperLegBack":[("ThighPlateBack","armour_thigh",(0.1,0.615))],
                "Torso":[("Breastplate","armour_chest",(0,0.98))],
                "Head":[("Helmet","armour_helmet",(0,1.53))],
                "UpperLegFront":[("ThighPlateFront","armour_thigh",(-0.1,0.615))],
                "LowerLegFront":[("GreaveFront","armour_greave",(-0.1,0.255))]}
        out=[]
        for k in kids:
            out.append(k)
            for n,sp,(x,y) in plates.get(k["name"],[]):
                out.append(img(n, sp, (x*100*scale, y*100*scale), scale))
        kids=out
    return {"name":prefix or kind.capitalize(),"components":[rt(feet,(0,0))],"children":kids}

def gunner(feet, angle, arm="character_arm", scale=1.3, name="Gunner"):
    shoulder=(0.03*100*scale, 0.82*100*scale)
    kids=[img("Body","character_body",(0,0),scale),
          img("Arm",arm,shoulder,scale,rot=angle)]
    return {"name":name,"components":[rt(feet,(0,0))],"children":kids}, (feet[0]+shoulder[0], feet[1]+shoulder[1])

FLOOR_Y=-200
def floor():
    return img("Floor","floor_tile",(0,FLOOR_Y),size=(840,100),pivot=(0.5,1),itype="Tiled")

def dots(name, pts, active=False):
    return {"name":name,"active":active,"components":[rt((0,0),(0,0))],
            "children":[img(f"Dot{i}","trajectory_dot",p,0.9,color=[1,1,1,0.9]) for i,p in enumerate(pts)]}

def line_pts(a,b,step=46, skip0=0):
    dx,dy=b[0]-a[0],b[1]-a[1]; L=math.hypot(dx,dy); n=int(L//step)
    return [(a[0]+dx*i/n, a[1]+dy*i/n) for i in range(skip0, n+1)]


def toward(origin, target, u):
    # A point partway from the shoulder to the target: the shot goes where the finger points, and
    # a finger short of the target leaves it in sight under the hand.
    return (origin[0]+(target[0]-origin[0])*u, origin[1]+(target[1]-origin[1])*u)


def aimline(origin):
    # Dotted, stretched between the shoulder and the finger by the hand.
    return {"name":"AimLine","active":False,"components":[rt(origin,(10,14),pivot=(0,0.5)),
            {"type":"Image","sprite":"trajectory_dot","imageType":"Tiled","color":[1,1,1,0.85],"raycastTarget":False}]}


ST="Panel/Card/Stage/"
def hand2(frm, to, origin=None, shown=(), arm=None, followDrag=False, after=(), hidden=()):
    comp={"type":"TutorialHand","dragFrom":list(frm),"dragTo":list(to)}
    if origin is not None and not followDrag:
        comp["aimLine"]={"path":ST+"AimLine","component":"RectTransform"}
    if origin is not None: comp["aimOrigin"]=[round(origin[0],1),round(origin[1],1)]
    if arm: comp["aimArm"]={"path":ST+arm,"component":"RectTransform"}
    if followDrag: comp["armFollowsDrag"]=True
    if shown: comp["shownWhileAiming"]=[ST+s for s in shown]
    if after: comp["shownAfterRelease"]=[ST+s for s in after]
    if hidden: comp["hiddenAfterRelease"]=[ST+s for s in hidden]
    comp["pressMark"]=ST+"Hand/Press"
    return img("Hand","tutorial_hand",frm,1.25,extra=[comp],
               children=[img("Press","tutorial_press",(0,0),1.0,pivot=(0.5,0.5),active=False)])

def variant(name, title, hint, kids):
    return {"template":"Prefabs/UI/Tutorial","name":name,
        "overrides":{"Panel/Card/Banner/Title":{"components":[{"type":"GetTranslatedText","sectionName":title}]},
                     "Panel/Card/Hint":{"components":[{"type":"GetTranslatedText","sectionName":hint}]},
                     "Panel/Card/Stage":{"children":kids}}}

def wall(name,x,y0,y1,w=60):
    return img(name,"wall_tile",(x,(y0+y1)/2),size=(w,y1-y0),pivot=(0.5,0.5),itype="Tiled")

files={}
comments={}
# Aim and fire.
g,sh=gunner((-300,FLOOR_Y), 10)
files["Tutorial_Shoot"]=variant("Tutorial_Shoot","Tutorial_Shoot_Title","Tutorial_Shoot_Hint",
  [floor(), figure("enemy",(290,FLOOR_Y)), g, aimline(sh),
   hand2((-60,190),(280,-60),origin=sh,arm="Gunner/Arm")])
comments["Tutorial_Shoot"]="The first bullet level: press anywhere, drag to aim (the line and the arm follow the finger), let go to fire."

# Hostages: the enemy behind the hostage, the hostage marked as not to be hit.
g,sh=gunner((-300,FLOOR_Y), 22)
forb=img("Forbidden","tutorial_forbidden",(0,130),1.25,extra=[{"type":"HostagesTutorialController"}])
host=figure("hostage",(60,FLOOR_Y)); host["children"].append(forb)
# Aim at the ceiling over the hostage; once let go the shot comes down on the enemy behind him.
bank=(80,300)
path=line_pts(bank,(300,-70),46,1)
files["Tutorial_Hostages"]=variant("Tutorial_Hostages","Tutorial_Hostages_Title","Tutorial_Hostages_Hint",
  [floor(), figure("enemy",(300,FLOOR_Y)), host, g, dots("ShotPath",path), aimline(sh),
   hand2((-160,120),bank,origin=sh,arm="Gunner/Arm",after=("ShotPath",))])
comments["Tutorial_Hostages"]="The first hostage level: the hostage must live; the shot goes over him off the ceiling. The warning pops in once the panel has arrived."

# Grenades: drag the way the throw should go; the arc shows while dragging.
g,sh=gunner((-300,FLOOR_Y), 0, arm="character_arm_throw", name="Thrower")
hand_start=(-180,-40); hand_end=(-20,110)
arc=[]
ox,oy=sh[0]+60,sh[1]+50
tx,ty=265,FLOOR_Y+40
for i in range(1,17):
    u=i/16
    arc.append((ox+(tx-ox)*u, oy+(ty-oy)*u+4*230*u*(1-u)))
wallx=80
files["Tutorial_Grenade"]=variant("Tutorial_Grenade","Tutorial_Grenade_Title","Tutorial_Grenade_Hint",
  [floor(), wall("Wall",wallx,FLOOR_Y,-40), figure("enemy",(290,FLOOR_Y)), g, dots("Arc",arc),
   hand2(hand_start,hand_end,origin=sh,arm="Thrower/Arm",followDrag=True,shown=("Arc",))])
comments["Tutorial_Grenade"]="The first grenade level: drag the way the throw should go (the dotted arc shows where it lands), let go to throw."

# Portals: into the blue one, out of the orange one.
g,sh=gunner((-300,FLOOR_Y), 0)
blue=img("PortalBlue","portal_blue",(-40,FLOOR_Y+4),1.3)
orange=img("PortalOrange","portal_orange",(210,240),1.3,rot=180)
out_path=line_pts((215,220),(300,-60),48,1)
files["Tutorial_Portals"]=variant("Tutorial_Portals","Tutorial_Portals_Title","Tutorial_Portals_Hint",
  [floor(), wall("Wall",110,FLOOR_Y,170,70), blue, orange, figure("enemy",(300,FLOOR_Y)), g,
   dots("ExitPath",out_path), aimline(sh), hand2((-160,170),(-40,FLOOR_Y+16),origin=sh,arm="Gunner/Arm",shown=("ExitPath",))])
comments["Tutorial_Portals"]="The first portal level: a shot into the blue portal comes out of the orange one."

# Switches: the lever on the shelf drops the pillar that shuts the enemy in.
g,sh=gunner((-300,FLOOR_Y), 0)
shelf=img("Shelf","metal_plate_tile",(0,130),size=(220,40),pivot=(0.5,0.5),itype="Tiled")
lever=[img("LeverHandle","lever_handle",(0,158),1.3,rot=-30), img("LeverBase","lever_base_off",(0,166),1.3)]
pillar=img("Pillar","pillar",(200,FLOOR_Y),1.3)
files["Tutorial_Switches"]=variant("Tutorial_Switches","Tutorial_Switches_Title","Tutorial_Switches_Hint",
  [floor(), shelf]+lever+[wall("Roof",275,FLOOR_Y+166,FLOOR_Y+210,290), pillar, figure("enemy",(320,FLOOR_Y)),
   img("Button","level_button",(-120,FLOOR_Y),1.3), g, aimline(sh),
   hand2((-140,260),(-10,200),origin=sh,arm="Gunner/Arm")])
comments["Tutorial_Switches"]="The first switch level: shooting a lever or a button opens the way (here the lever drops the pillar)."

# TNT: a crate on this side of the wall blasts the enemies behind it.
g,sh=gunner((-300,FLOOR_Y), 0)
tnt=img("TNT","tnt_crate",(-30,FLOOR_Y+62),1.0)
files["Tutorial_TNT"]=variant("Tutorial_TNT","Tutorial_TNT_Title","Tutorial_TNT_Hint",
  [floor(), wall("Wall",70,FLOOR_Y,140,50), figure("enemy",(190,FLOOR_Y)), figure("enemy",(310,FLOOR_Y),prefix="Enemy2"), tnt,
   img("Blast","blast_flash",(-10,FLOOR_Y+70),2.6,active=False,color=[1,0.85,0.35,0.95]), g, aimline(sh),
   hand2((-160,230),(-40,FLOOR_Y+100),origin=sh,arm="Gunner/Arm",after=("Blast",))])
comments["Tutorial_TNT"]="The first TNT level: a shot sets a crate off, and its blast takes out everyone near it, walls or not."

# Rocket mode: the missile is thrown like a grenade.
g,sh=gunner((-300,FLOOR_Y), 0, arm="character_arm_launcher", name="Launcher")
hand_start=(-160,-20); hand_end=(20,120)
files["Tutorial_Rocket"]=variant("Tutorial_Rocket","Tutorial_Rocket_Title","Tutorial_Rocket_Hint",
  [floor(), wall("Wall",80,FLOOR_Y,-40), figure("enemy",(290,FLOOR_Y)), g, dots("Arc",arc),
   hand2(hand_start,hand_end,origin=sh,arm="Launcher/Arm",followDrag=True,shown=("Arc",))])
comments["Tutorial_Rocket"]="The first rocket level: drag the way the missile should fly, let go to launch it."


# Gravity field: a shot crossing the column is dragged down; the field comes and goes.
g,sh=gunner((-300,FLOOR_Y), 12)
field=[img("FieldBarrier","field_barrier",(150,FLOOR_Y+8),size=(110,430),pivot=(0.5,0),itype="Tiled",color=[1,1,1,0.85]),
       img("FieldEmitter","field_emitter",(150,FLOOR_Y+6),1.1)]
pts=line_pts((sh[0]+150,sh[1]+34),(95,40),48)
curve=[]
for i in range(1,7):
    u=i/6
    curve.append((95+110*u+60*u*u, 40-40*u-150*u*u))
files["Tutorial_Gravity"]=variant("Tutorial_Gravity","Tutorial_Gravity_Title","Tutorial_Gravity_Hint",
  [floor()]+field+[figure("enemy",(300,FLOOR_Y)), g, dots("ShotPath",pts+curve), aimline(sh),
   hand2((-120,240),(95,40),origin=sh,arm="Gunner/Arm",shown=("ShotPath",))])
comments["Tutorial_Gravity"]="The first gravity-field level: a field drags down every shot that crosses it, and it switches itself on and off."

# Laser: the beam burns up shots; the lever switches it off.
g,sh=gunner((-300,FLOOR_Y), 0)
laser=[img("Glow","laser_glow",(150,250),size=(48,450),pivot=(0.5,1),itype="Tiled",color=[1,1,1,0.8]),
       img("Beam","laser_beam",(150,250),size=(16,450),pivot=(0.5,1),itype="Tiled"),
       img("Emitter","laser_emitter",(150,250),1.0)]
shelf=img("Shelf","metal_plate_tile",(-40,130),size=(200,40),pivot=(0.5,0.5),itype="Tiled")
lever=[img("LeverHandle","lever_handle",(-40,158),1.3,rot=-30), img("LeverBase","lever_base_off",(-40,166),1.3)]
files["Tutorial_Laser"]=variant("Tutorial_Laser","Tutorial_Laser_Title","Tutorial_Laser_Hint",
  [floor(), wall("Ceiling",0,290,310,840), shelf]+lever+laser+[figure("enemy",(300,FLOOR_Y)), g, aimline(sh),
   hand2((-170,270),(-45,200),origin=sh,arm="Gunner/Arm")])
comments["Tutorial_Laser"]="The first laser level: a beam burns up every shot that crosses it, until a switch turns it off."

# Timed button: the clock button makes the outlined plate solid for a few seconds; the shot that
# pressed it bounces on off the plate into the alcove. Smaller figures: the alcove sits high.
g,sh=gunner((-330,FLOOR_Y), 14, scale=1.0)
button=(340,60)
plate=(-6,255)
chest=(-250,118)
shot=line_pts(toward(sh,button,0.2),button,46)+line_pts(button,plate,46,1)+line_pts(plate,chest,46,1)
files["Tutorial_TimedButton"]=variant("Tutorial_TimedButton","Tutorial_TimedButton_Title","Tutorial_TimedButton_Hint",
  [floor(), img("Shelf","metal_plate_tile",(-260,25),size=(320,30),pivot=(0.5,0.5),itype="Tiled"),
   wall("Pillar",-115,40,170,30), wall("RightWall",405,FLOOR_Y,310,30),
   img("Outline","block_outline",plate,size=(260,30),pivot=(0.5,0.5),itype="Tiled"),
   img("Plate","block_solid",plate,size=(260,30),pivot=(0.5,0.5),itype="Tiled",active=False),
   figure("enemy",(-250,40),scale=1.0,skin="enemy_w2_"),
   img("ClockBase","timed_button_base",(360,button[1]),1.0),
   img("ClockCap","timed_button_cap",(360,button[1]+50),1.0),
   img("ClockHand","timed_button_arrow",(360,button[1]),1.0),
   g, dots("ShotPath",shot), aimline(sh),
   hand2((-60,200),toward(sh,button,0.7),origin=sh,arm="Gunner/Arm",after=("Plate","ShotPath"))])
comments["Tutorial_TimedButton"]="The first clock-button level: a hit on the button makes the outlined plate solid for a few seconds, long enough for the same shot to bounce off it."

# Armour: the first hit bounces off and knocks the plate off; the next one counts.
g,sh=gunner((-300,FLOOR_Y), 8)
knight=figure("enemy",(250,FLOOR_Y),skin="enemy_w3_",armour=True,prefix="Knight")
helmet_at=(250,FLOOR_Y+199)
bounce=line_pts(helmet_at,(20,300),46,1)
files["Tutorial_Armour"]=variant("Tutorial_Armour","Tutorial_Armour_Title","Tutorial_Armour_Hint",
  [floor(), knight,
   img("LooseHelmet","armour_helmet",(330,250),1.3,rot=-50,active=False),
   img("LooseBreastplate","armour_chest",(380,40),1.3,rot=35,active=False),
   img("Spark","blast_flash",helmet_at,0.6,active=False,color=[1,0.95,0.7,0.9]),
   g, dots("Ricochet",bounce), aimline(sh),
   hand2((-160,230),toward(sh,helmet_at,0.55),origin=sh,arm="Gunner/Arm",
         after=("LooseHelmet","LooseBreastplate","Spark","Ricochet"),hidden=tuple("Knight/"+p for p in ARMOUR_PLATES))])
comments["Tutorial_Armour"]="The first armoured level: a shot bounces off the armour and knocks it all off (as there); the next hit takes the enemy down."

# Necromancer: a fallen guard rises from his tombstone while the necromancer lives; shoot him first.
g,sh=gunner((-300,FLOOR_Y), 20)
necro_feet=(280,60)
grave=(110,FLOOR_Y)
staff_top=(necro_feet[0]-27,necro_feet[1]+150)
energy=[]
for i in range(1,8):
    u=i/8
    energy.append((staff_top[0]+(grave[0]-staff_top[0])*u, staff_top[1]+(grave[1]+150-staff_top[1])*u+120*u*(1-u)))
files["Tutorial_Necromancer"]=variant("Tutorial_Necromancer","Tutorial_Necromancer_Title","Tutorial_Necromancer_Hint",
  [floor(), img("Shelf","metal_plate_tile",(280,45),size=(280,30),pivot=(0.5,0.5),itype="Tiled"),
   img("Tombstone","tombstone",(grave[0]+60,FLOOR_Y),1.3),
   figure("enemy",grave,skin="enemy_w3_",prefix="RisingGuard",color=[0.75,1,0.8,0.55]),
   {"name":"Energy","components":[rt((0,0),(0,0))],
    "children":[img(f"Wisp{i}","necro_wisp",p,1.0,color=[1,1,1,0.9]) for i,p in enumerate(energy)]},
   figure("necro",necro_feet,prefix="Necromancer"),
   img("Spark","blast_flash",(necro_feet[0],necro_feet[1]+120),0.6,active=False,color=[1,0.95,0.7,0.9]),
   g, aimline(sh),
   hand2((-190,220),toward(sh,(necro_feet[0]-10,necro_feet[1]+120),0.4),origin=sh,arm="Gunner/Arm",
         after=("Spark",),hidden=("RisingGuard","Energy"))])
comments["Tutorial_Necromancer"]="The first necromancer level: while he lives, fallen enemies rise again from their tombstones; shot, he raises no one."

for n,v in files.items():
    text=("// "+comments[n]+"\n// Written by tools/tutorialart/make_tutorials.py: change the picture there.\n"
          +json.dumps(v,indent=1,ensure_ascii=False)+"\n")
    open(f"assets/Prefabs/UI/Tutorials/{n}.json","w").write(text)
print("wrote", ", ".join(files))
