#include "app/rig/DefaultInputActions.h"

// The asset "Default Input Actions" (input-action asset format, version 1): 4 maps, 35
// actions, 65 bindings, 3 control schemes. Ids are fixed GUID texts.
const std::string_view DefaultInputActions::assetJson = R"json({
    "version": 1,
    "name": "Default Input Actions",
    "maps": [
        {
            "name": "HMD",
            "id": "2364b7c6-b60c-4081-8b94-c3d6aafa97df",
            "actions": [
                {
                    "name": "Position",
                    "type": "Value",
                    "id": "95453d47-8f2b-49ee-b234-dec6328fe13e",
                    "expectedControlType": "Vector3",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Rotation",
                    "type": "Value",
                    "id": "7c018111-068e-40c9-9daa-0fc97aab253f",
                    "expectedControlType": "Quaternion",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "d610c0d1-2eb6-4d94-bdc1-ecf11dee7a1a",
                    "path": "<XRHMD>/centerEyePosition",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Position",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c5052a4e-9034-4248-8372-a6e845cc2a04",
                    "path": "<XRHMD>/centerEyeRotation",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Rotation",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        },
        {
            "name": "LeftHand",
            "id": "cc494dc2-e403-4653-aa4d-4cc2c8d2d335",
            "actions": [
                {
                    "name": "Position",
                    "type": "Value",
                    "id": "a6ec1f19-3c1a-4751-8072-7460715180f9",
                    "expectedControlType": "Vector3",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Rotation",
                    "type": "Value",
                    "id": "91b4502c-cd50-412f-965f-7253fe4f4f68",
                    "expectedControlType": "Quaternion",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Select",
                    "type": "Button",
                    "id": "8bae10e8-5e8c-4e64-9400-25ae5f41df25",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Activate",
                    "type": "Button",
                    "id": "04089231-4566-4234-8237-0b511cf447a7",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "UI Press",
                    "type": "Button",
                    "id": "33230cd8-8987-4465-ad68-1418fe5f5fbf",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Haptic Device",
                    "type": "PassThrough",
                    "id": "c52ce594-9238-415a-9d6f-e550455926e3",
                    "expectedControlType": "",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Teleport Select",
                    "type": "Button",
                    "id": "9fbdaa27-a9ad-47be-9a75-abc4a2ab1163",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Teleport Mode Activate",
                    "type": "Button",
                    "id": "a21e7a73-547b-43ec-8611-6c13ff242940",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Teleport Mode Cancel",
                    "type": "Button",
                    "id": "6eaca535-a5bf-4bae-b98e-0e806845727e",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Turn",
                    "type": "Value",
                    "id": "26086fc0-42ef-4dd3-a87e-32998fb9149c",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Move",
                    "type": "Value",
                    "id": "17ce4a11-43f3-458e-92eb-9e2907505be4",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Rotate Anchor",
                    "type": "Value",
                    "id": "b4b6c86c-1ef9-4bde-9069-e01d11d6aca8",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Translate Anchor",
                    "type": "Value",
                    "id": "957abb24-ce3b-4d08-b1fc-61b33a3e5deb",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Joystick",
                    "type": "Value",
                    "id": "d5d25267-49de-45a9-a7cd-0c8c60c94210",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "7c184b9f-de9b-41ad-9db8-5bfc3922bd91",
                    "path": "<XRController>{LeftHand}/triggerPressed",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "UI Press",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "0ac9828e-0606-49d1-9361-33bd7207b5cf",
                    "path": "<XRController>{LeftHand}/deviceRotation",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Rotation",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "de8753d4-732d-43a7-a79c-0b7d340efe14",
                    "path": "<XRController>{LeftHand}/Primary2DAxis",
                    "interactions": "Sector(directions=1)",
                    "processors": "",
                    "groups": "Noncontinuous Move",
                    "action": "Teleport Mode Activate",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "746c38ff-2dc2-4df6-9047-ef9049f9cd66",
                    "path": "<XRController>{LeftHand}/primaryButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Teleport Mode Activate",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "787a67f4-6227-415d-9505-df6a2e295760",
                    "path": "<XRController>{LeftHand}/gripPressed",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Teleport Mode Cancel",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "a00e800a-a304-46ba-856f-1a4ce3635287",
                    "path": "<XRController>{LeftHand}/Primary2DAxis",
                    "interactions": "Sector(directions=-1,sweepBehavior=3)",
                    "processors": "",
                    "groups": "Noncontinuous Move",
                    "action": "Teleport Select",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c75cba98-30a8-4f8d-b493-0ed801b1e679",
                    "path": "<XRController>{LeftHand}/primaryButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Teleport Select",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "9cdb36dd-6866-4746-9358-4f8403a30513",
                    "path": "<XRController>{LeftHand}/devicePosition",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Position",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "9faed524-8716-4b24-9ecc-19d90a13d2a1",
                    "path": "<XRController>{LeftHand}/triggerPressed",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Activate",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "ffed58bc-d49c-437b-b19d-7fcda35bac20",
                    "path": "<XRController>{LeftHand}/Primary2DAxis",
                    "interactions": "Sector(directions=12,sweepBehavior=1)",
                    "processors": "",
                    "groups": "Noncontinuous Move",
                    "action": "Turn",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "ab6ab192-06a4-4df6-b834-2387d7eb7010",
                    "path": "<XRController>{LeftHand}/Primary2DAxis",
                    "interactions": "Sector(directions=2,sweepBehavior=2)",
                    "processors": "",
                    "groups": "Noncontinuous Move",
                    "action": "Turn",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "316faf27-1a7e-4d02-8309-56e8a1a1c5d1",
                    "path": "<XRController>{LeftHand}/Primary2DAxis",
                    "interactions": "",
                    "processors": "StickDeadzone",
                    "groups": "Continuous Move",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "fb1329e7-4f43-40ea-a9f2-23690c60f83a",
                    "path": "<XRController>{LeftHand}/*",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Haptic Device",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "2D Vector",
                    "id": "2506984f-a588-464b-a82f-4a3c3265ff98",
                    "path": "2DVector(mode=2)",
                    "interactions": "",
                    "processors": "StickDeadzone",
                    "groups": "",
                    "action": "Rotate Anchor",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "b7e5a03e-9bed-409d-869d-5fea1920548c",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Rotate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "378f7edc-6fa5-4b2a-ad83-0625cae02953",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Rotate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "3087446a-5af2-4d72-9e41-b719246797e8",
                    "path": "<XRController>{LeftHand}/Primary2DAxis/x",
                    "interactions": "",
                    "processors": "Clamp(min=-1),Invert",
                    "groups": "Generic XR Controller",
                    "action": "Rotate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "d01fbdfa-6c3f-4556-9568-4b07afd326b0",
                    "path": "<XRController>{LeftHand}/Primary2DAxis/x",
                    "interactions": "",
                    "processors": "Clamp(max=1)",
                    "groups": "Generic XR Controller",
                    "action": "Rotate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "2D Vector",
                    "id": "e583cb9d-a570-404e-8db1-15da854df657",
                    "path": "2DVector(mode=2)",
                    "interactions": "",
                    "processors": "StickDeadzone",
                    "groups": "",
                    "action": "Translate Anchor",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "c8bff3ee-9b53-43de-b402-dacd1617abd6",
                    "path": "<XRController>{LeftHand}/Primary2DAxis/y",
                    "interactions": "",
                    "processors": "Clamp(max=1)",
                    "groups": "Generic XR Controller",
                    "action": "Translate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "098eb26e-95ed-4dfe-bb4a-1dfb70ab7a2d",
                    "path": "<XRController>{LeftHand}/Primary2DAxis/y",
                    "interactions": "",
                    "processors": "Clamp(min=-1),Invert",
                    "groups": "Generic XR Controller",
                    "action": "Translate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "c13710e6-061d-4bbc-9234-e5a4fe1818a2",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Translate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "4727ecd4-bbd1-4967-9e70-a5311670bece",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Translate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "42c118c5-448e-435e-8f9c-c83230849db5",
                    "path": "<XRController>{LeftHand}/joystick",
                    "interactions": "",
                    "processors": "StickDeadzone",
                    "groups": "Generic XR Controller;Continuous Move;Noncontinuous Move",
                    "action": "Joystick",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "8d0912fa-4b12-40de-9172-1fe94bc34731",
                    "path": "<XRController>{LeftHand}/touchpad",
                    "interactions": "",
                    "processors": "StickDeadzone",
                    "groups": "Generic XR Controller;Continuous Move;Noncontinuous Move",
                    "action": "Joystick",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "b99c02b1-97a3-4aa9-a691-e42bc08f59e2",
                    "path": "<XRController>{LeftHand}/triggerPressed",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Select",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        },
        {
            "name": "RightHand",
            "id": "79161e39-8269-4936-9374-2236ab380253",
            "actions": [
                {
                    "name": "Position",
                    "type": "Value",
                    "id": "1bc79b4a-1b46-4dde-90f6-670da3fc673a",
                    "expectedControlType": "Vector3",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Rotation",
                    "type": "Value",
                    "id": "9df49b11-edcb-4e4d-bb4b-1eb3bbef000a",
                    "expectedControlType": "Quaternion",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Select",
                    "type": "Button",
                    "id": "aa765a1c-9d02-4913-8067-09b3cea8b91a",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Activate",
                    "type": "Button",
                    "id": "cb1918af-7eec-4e8f-be2f-3fd24a52d87c",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "UI Press",
                    "type": "Button",
                    "id": "f34c4a8c-f39c-40e9-8581-26c757e276d8",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Haptic Device",
                    "type": "PassThrough",
                    "id": "e1677aa3-37c5-430f-bea2-8626291d2bac",
                    "expectedControlType": "",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Teleport Select",
                    "type": "Button",
                    "id": "58559926-82de-4b32-9893-7f2ca8ea4045",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Teleport Mode Activate",
                    "type": "Button",
                    "id": "6d70036e-4bf6-4e57-a806-2475e3e5ae92",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Teleport Mode Cancel",
                    "type": "Button",
                    "id": "cb005b3b-54df-4eba-83ef-35385bc5a512",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Turn",
                    "type": "Value",
                    "id": "52c6872a-f69b-4112-9ebd-d17e14e98e76",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Move",
                    "type": "Value",
                    "id": "cf4dded2-9476-40ff-adc5-ec074adde2b7",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Rotate Anchor",
                    "type": "Value",
                    "id": "03ea2d6b-8771-453f-9f4d-2a1356cbac4e",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Translate Anchor",
                    "type": "Value",
                    "id": "07456e0e-da2d-4e0c-92e7-eaba1df2bf19",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Joystick",
                    "type": "Value",
                    "id": "dc189df6-e67a-4836-a922-f2f013a33d5e",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "7816e1f3-7994-4904-bdfa-bb347bbd3279",
                    "path": "<XRController>{RightHand}/triggerPressed",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Activate",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "3d32d8ed-b47a-47b7-8fc9-85a1ebecc405",
                    "path": "<XRController>{RightHand}/deviceRotation",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Rotation",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "24a04b5b-cb55-4d5d-861b-385a6d6b4466",
                    "path": "<XRController>{RightHand}/Primary2DAxis",
                    "interactions": "Sector(directions=1)",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Teleport Mode Activate",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "822d20d2-3555-4126-a379-80b8f1e5b909",
                    "path": "<XRController>{RightHand}/primaryButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Teleport Mode Activate",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "2a55eaa3-3d7a-4098-bafb-11020a9531b7",
                    "path": "<XRController>{RightHand}/gripPressed",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Teleport Mode Cancel",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "f1831858-acfc-4815-a73f-fab739f26b24",
                    "path": "<XRController>{RightHand}/Primary2DAxis",
                    "interactions": "Sector(directions=-1,sweepBehavior=3)",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Teleport Select",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "f438b490-5448-450b-ac15-8ac37ea85987",
                    "path": "<XRController>{RightHand}/primaryButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Teleport Select",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "9aec3d04-7acf-4cff-903f-d67597eca4ae",
                    "path": "<XRController>{RightHand}/devicePosition",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Position",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "bf8bd0cb-962f-4695-883f-e12cd9eaa1aa",
                    "path": "<XRController>{RightHand}/triggerPressed",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "UI Press",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "3135d2f4-3f0d-408a-9d87-46d6990f4098",
                    "path": "<XRController>{RightHand}/Primary2DAxis",
                    "interactions": "Sector(directions=12,sweepBehavior=1)",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Turn",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "d75685cc-616e-4391-9887-0675d51b1c6c",
                    "path": "<XRController>{RightHand}/Primary2DAxis",
                    "interactions": "Sector(directions=2,sweepBehavior=2)",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Turn",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "548b666f-d02e-4b59-8d2f-7743edf90647",
                    "path": "<XRController>{RightHand}/*",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Haptic Device",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "2D Vector",
                    "id": "77d52a21-9431-4730-8683-5e7463e4127b",
                    "path": "2DVector(mode=2)",
                    "interactions": "",
                    "processors": "StickDeadzone",
                    "groups": "",
                    "action": "Rotate Anchor",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "752aef8e-d944-44c1-8241-e79e09118a43",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Rotate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "6f3c4843-266f-4cc8-a8b9-f457c08ff305",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Rotate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "56c2b5c8-1d4c-44af-9ff1-5563ce10feee",
                    "path": "<XRController>{RightHand}/Primary2DAxis/x",
                    "interactions": "",
                    "processors": "Clamp(min=-1),Invert",
                    "groups": "Generic XR Controller",
                    "action": "Rotate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "a0e1efc0-958b-46ba-b160-563fbd9d0a23",
                    "path": "<XRController>{RightHand}/Primary2DAxis/x",
                    "interactions": "",
                    "processors": "Clamp(max=1)",
                    "groups": "Generic XR Controller",
                    "action": "Rotate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "2D Vector",
                    "id": "4002bc63-c2cb-4d28-8c7b-ea29913d88d2",
                    "path": "2DVector(mode=2)",
                    "interactions": "",
                    "processors": "StickDeadzone",
                    "groups": "",
                    "action": "Translate Anchor",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "f1f1fd02-d416-4d0f-ae31-df9890d08b8f",
                    "path": "<XRController>{RightHand}/Primary2DAxis/y",
                    "interactions": "",
                    "processors": "Clamp(max=1)",
                    "groups": "Generic XR Controller",
                    "action": "Translate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "c11bc12b-8724-4382-b8a1-a3d6f414aff9",
                    "path": "<XRController>{RightHand}/Primary2DAxis/y",
                    "interactions": "",
                    "processors": "Clamp(min=-1),Invert",
                    "groups": "Generic XR Controller",
                    "action": "Translate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "184bc87c-f403-4335-8a7e-50b7f7babd78",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Translate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "c34ceea0-0bb4-4394-89cb-ab25719f572a",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Translate Anchor",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "49529012-02be-4db2-9f03-ff7d76d8c132",
                    "path": "<XRController>{RightHand}/primary2DAxis",
                    "interactions": "",
                    "processors": "StickDeadzone",
                    "groups": "Continuous Move",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "9a017c3c-f67d-44d6-a375-73a25d214302",
                    "path": "<XRController>{RightHand}/joystick",
                    "interactions": "",
                    "processors": "StickDeadzone",
                    "groups": "Generic XR Controller;Continuous Move;Noncontinuous Move",
                    "action": "Joystick",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "1cfc5b36-a132-4790-95d2-a4271f883a6b",
                    "path": "<XRController>{RightHand}/trackpad",
                    "interactions": "",
                    "processors": "StickDeadzone",
                    "groups": "Generic XR Controller;Continuous Move;Noncontinuous Move",
                    "action": "Joystick",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "a47afbc1-0ec9-4533-819f-451d4e2d3c04",
                    "path": "<XRController>{RightHand}/triggerPressed",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Select",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        },
        {
            "name": "General",
            "id": "0e9ec93b-2c38-4d80-acbf-cb33fc9a8f1e",
            "actions": [
                {
                    "name": "Menu",
                    "type": "Button",
                    "id": "ea396b73-bdc6-4b37-afd9-1612ee390391",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "DragPosition",
                    "type": "Value",
                    "id": "8b5df97c-f0cb-4adb-80f3-ba26243aaf7a",
                    "expectedControlType": "Vector3",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Drag",
                    "type": "Button",
                    "id": "d972d1ff-388d-49cb-8f1d-acdc1dbbdad2",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "DragVelocity",
                    "type": "Value",
                    "id": "708b7c8e-60be-456c-901d-c3aa8c5acebe",
                    "expectedControlType": "Vector3",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "DragPose",
                    "type": "Value",
                    "id": "046b1cec-702c-4fe6-b546-2dd775b2f766",
                    "expectedControlType": "Pose",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "b5914a23-d2ce-4ac7-8cc3-80dc2c4acd09",
                    "path": "<XRController>/touchpadClicked",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Menu",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "ddde94ec-ed93-4021-b2f6-6e610b2f5026",
                    "path": "<XRController>/trackpadPressed",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Menu",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "10c3d392-650c-4dc4-be8b-1df6d4ef56b0",
                    "path": "<XRController>/joystickClicked",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Menu",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "879798b2-77b2-4aac-8795-17140f961f45",
                    "path": "<XRController>/touchpadClick",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Menu",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "b42a8fa8-e567-4b8f-adc9-3ed27a3ffe31",
                    "path": "<XRController>/thumbstickClicked",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Menu",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "723fd34d-71cd-4730-a389-c9e218cbe495",
                    "path": "<XRController>/trackpadClicked",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Menu",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "48ff8653-9075-4b6a-8460-6999ef0ec3ee",
                    "path": "<XRController>{RightHand}/gripPressed",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "Drag",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "843de727-ab6a-4549-9a97-bc647996ca14",
                    "path": "<XRController>{RightHand}/devicePosition",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "DragPosition",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "a6c1c0eb-8766-49c4-b08e-677398ed9f7e",
                    "path": "<XRController>{RightHand}/deviceVelocity",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "DragVelocity",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "10483f32-df99-4e0d-ab12-75ff254b46f4",
                    "path": "<ViveController>{RightHand}/devicePose/velocity",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "DragVelocity",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "35e81b50-6cea-4d48-a7d7-89022b77b74b",
                    "path": "<ViveController>/devicePose",
                    "interactions": "",
                    "processors": "",
                    "groups": "Generic XR Controller",
                    "action": "DragPose",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": [
        {
            "name": "Generic XR Controller",
            "bindingGroup": "Generic XR Controller",
            "devices": [
                {
                    "devicePath": "<XRController>{LeftHand}",
                    "isOptional": true,
                    "isOR": false
                },
                {
                    "devicePath": "<XRController>{RightHand}",
                    "isOptional": true,
                    "isOR": false
                },
                {
                    "devicePath": "<XRController>",
                    "isOptional": true,
                    "isOR": false
                },
                {
                    "devicePath": "<WMRHMD>",
                    "isOptional": true,
                    "isOR": false
                }
            ]
        },
        {
            "name": "Continuous Move",
            "bindingGroup": "Continuous Move",
            "devices": [
                {
                    "devicePath": "<XRController>{LeftHand}",
                    "isOptional": false,
                    "isOR": false
                },
                {
                    "devicePath": "<XRController>{RightHand}",
                    "isOptional": false,
                    "isOR": false
                }
            ]
        },
        {
            "name": "Noncontinuous Move",
            "bindingGroup": "Noncontinuous Move",
            "devices": [
                {
                    "devicePath": "<XRController>{LeftHand}",
                    "isOptional": false,
                    "isOR": false
                },
                {
                    "devicePath": "<XRController>{RightHand}",
                    "isOptional": false,
                    "isOR": false
                }
            ]
        }
    ]
})json";
